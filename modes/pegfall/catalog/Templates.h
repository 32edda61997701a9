#pragma once
// PegfallTemplates: every template of the mode is built by code from the look (PegfallLook.h) and
// registered by resource path once per engine run: the boards, piece and overlay templates the tables
// name, one ball picture per row of the ball model table, the effects, the firework's projectile and the
// rope's link; the piece icons are registered as sprites. A template is built on its first load and kept
// for the run, so pooled objects outlive scene loads. Main thread only.
//
// Draw order on the board, back to front: background, walls, pieces, rope links, overlays, ball pictures,
// labels, the shooter, effects.
#include <string_view>

#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}
namespace Nimbo::AudioSystem {
class AudioAsset;
}
namespace Rope2DSystem {
class RopeSegment2D;
}
namespace Shared {
class ShatterBreak2DVFX;
}

namespace Pegfall {

class Firework;

class PegfallTemplates final {
public:
    PegfallTemplates() = delete;

    static constexpr std::string_view kEffectFolder = "Pegfall/Effect/";
    static constexpr std::string_view kProjectilePath = "Pegfall/Firework Projectile";
    static constexpr std::string_view kRopeLinkPath = "Pegfall/Rope Link";

    static constexpr int kBackgroundOrder = -20;
    static constexpr int kWallOrder = -10;
    static constexpr int kPieceOrder = 0;
    static constexpr int kRopeOrder = 3;
    static constexpr int kOverlayOrder = 6;
    static constexpr int kBallOrder = 10;
    static constexpr int kMarkOrder = 11;
    static constexpr int kLabelOrder = 12;
    static constexpr int kShooterOrder = 20;
    static constexpr int kEffectOrder = 30;

    // Registers every builder and icon for this run; later calls in the run do nothing.
    static void EnsureRegistered();

    // The effect templates of the look, by id; none (logged) for an unknown id, none for an empty one.
    static engine::Ref<engine::ParticleSystem> Particles(std::string_view effectId);
    static engine::Ref<Shared::ShatterBreak2DVFX> Shatter(std::string_view effectId);
    // A sound asset by resource path; none for an empty path.
    static engine::Ref<Nimbo::AudioSystem::AudioAsset> Sound(std::string_view path);
    static engine::Ref<Firework> Projectile();
    static engine::Ref<Rope2DSystem::RopeSegment2D> RopeLink();
};

}  // namespace Pegfall
