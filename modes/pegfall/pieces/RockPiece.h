#pragma once
// RockPiece: every hit of health above 1 splits the rock in two, each of health - 1 and 0.75 of its size,
// half its size to the left and to the right; a hit at health 1 (or below, a data slip) is its death. So a
// rock of health h hit to the end leaves 2^(h - 1) rocks of health 1, each of which counts one death;
// the rocks between count none. Main thread only.
#include "engine/Ref.h"
#include "modes/pegfall/pieces/Piece.h"

namespace engine {
class ParticleSystem;
}
namespace Nimbo::AudioSystem {
class AudioAsset;
}

namespace Pegfall {

class RockPiece final : public Piece {
public:
    static constexpr float kSplitSizeFactor = 0.75f;

    engine::Ref<engine::ParticleSystem> takeDamageVfxTemplate;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> takeDamageSfx;

    void BreakOneHP();
    // Two rocks of health - 1 and 0.75 of the size, half the size to either side, growing in, Alive.
    void Split();
    void DoScaleUpOnSpawn();

protected:
    void Execute_TakeDamage(const DamageMessage& message) override;
};

}  // namespace Pegfall
