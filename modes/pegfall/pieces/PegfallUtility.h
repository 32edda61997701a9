#pragma once
// PegfallUtility: the area queries and explosions every damage source uses. A query finds the pieces
// whose shapes overlap a circle, each once, in the order the physics reports the shapes; chains and
// pieces that are not Alive are never found. An explosion damages every found piece first and pushes
// them afterwards, so a piece it kills is never pushed. Main thread only.
#include <vector>

#include "engine/Layers.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Pegfall {

class Piece;

class PegfallUtility final {
public:
    PegfallUtility() = delete;
    static constexpr unsigned kAllLayers = engine::Layers::kAllLayers;

    static std::vector<engine::Ref<Piece>> FindPiecesAround(engine::Vector3 center, float radius,
                                                            unsigned layerMask = kAllLayers,
                                                            const Piece* ignorePiece = nullptr);
    // Every found piece but `ignorePiece` takes one LevelUp (Special) damage, in the found order.
    static std::vector<engine::Ref<Piece>> ExplosionLevelUp(engine::Vector3 center, float radius,
                                                            unsigned layerMask = kAllLayers,
                                                            const Piece* ignorePiece = nullptr);
    static std::vector<engine::Ref<Piece>> ExplosionSpecial(engine::Vector3 center, float radius,
                                                            unsigned layerMask = kAllLayers,
                                                            const Piece* ignorePiece = nullptr);
    // The same damage pass, then, unless `punchForce` is about 0, a push of each found piece away from
    // the centre by `punchForce`.
    static std::vector<engine::Ref<Piece>> ExplosionLevelUp_WithPunch(engine::Vector3 center, float radius,
                                                                      float punchForce,
                                                                      unsigned layerMask = kAllLayers,
                                                                      const Piece* ignorePiece = nullptr);
    static std::vector<engine::Ref<Piece>> ExplosionSpecial_WithPunch(engine::Vector3 center, float radius,
                                                                      float punchForce,
                                                                      unsigned layerMask = kAllLayers,
                                                                      const Piece* ignorePiece = nullptr);
    // An effect out of the pool of `effectTemplate` at `position`, played, back in its pool after
    // `duration` seconds of game time. Nothing for a missing template.
    static void PlayVfx(const engine::Ref<engine::ParticleSystem>& effectTemplate, engine::Vector3 position,
                        float duration);
    // Every kind's hit feedback: a punch of the scale by (0.15, 0.15, 0) over 0.35 s.
    static void PunchScale(engine::Transform& visual);
};

}  // namespace Pegfall
