#pragma once
// The hit-point kinds: box, barrel and wall lose one health to every damage type, show the picture of
// the health left, and die at 0 health; the ice overlay does the same on its own health and, at 0, frees
// its piece. A box shatters: shards burst from the point of its health left at each hit and from the
// whole box when it dies. A barrel's or wall's last hit still sounds; a box's does not. The ice piece
// is the wall's code under the kind ice (no level places one). Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "modes/pegfall/pieces/HealthIcons.h"
#include "modes/pegfall/pieces/Piece.h"
#include "modes/pegfall/pieces/PieceOverlay.h"

namespace engine {
class ParticleSystem;
}
namespace Nimbo::AudioSystem {
class AudioAsset;
}
namespace Shared {
class ShatterBreak2DVFX;
}

namespace Pegfall {

class BoxPiece final : public Piece {
public:
    HealthIcons icons;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> takeDamageSfx;
    engine::Ref<Shared::ShatterBreak2DVFX> deadVfxTemplate;
    engine::Ref<Shared::ShatterBreak2DVFX> takeDamageVfxTemplate;
    // Entry h: where the shards burst when the box is left with h health.
    std::vector<engine::Ref<engine::SceneObject>> listTakeDamageVfxPointByHealth;

    void UpdateIconByHealth() { icons.Show(Health); }
    void BreakOneHP();
    void PlayTakeDamageVFX();

protected:
    void Execute_LoadFromData(const PieceData& data) override;
    void Execute_TakeDamage(const DamageMessage& message) override;
    void Execute_Dead() override;
    void OnCloned(const engine::CloneMap& map) override;
};

// Barrel, wall and the ice piece: one code, three kinds.
class HitPointPiece : public Piece {
public:
    HealthIcons icons;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> takeDamageSfx;
    engine::Ref<engine::ParticleSystem> deadVfxTemplate;

    void UpdateIconByHealth() { icons.Show(Health); }
    void BreakOneHP();

protected:
    HitPointPiece() = default;
    HitPointPiece(const HitPointPiece& other) = default;
    void Execute_LoadFromData(const PieceData& data) override;
    void Execute_TakeDamage(const DamageMessage& message) override;
    void Execute_Dead() override;
    void OnCloned(const engine::CloneMap& map) override;
};

class BarrelPiece final : public HitPointPiece {};
class WallPiece final : public HitPointPiece {};
class IcePiece final : public HitPointPiece {};

class IcePieceOverlay final : public PieceOverlay {
public:
    HealthIcons icons;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> takeDamageSfx;
    engine::Ref<engine::ParticleSystem> deadVfxTemplate;

    void UpdateIconByHealth() { icons.Show(Health); }
    void BreakOneHP();

protected:
    void Execute_LoadFromData(const PieceOverlayData& data) override;
    void Execute_TakeDamage(const DamageMessage& message) override;
    void Execute_Dead() override;
    void OnCloned(const engine::CloneMap& map) override;
};

// A shatter effect out of its template's pool, placed, broken, back in its pool after 3 s.
void PlayShatter(const engine::Ref<Shared::ShatterBreak2DVFX>& effectTemplate, engine::Vector3 position,
                 engine::Quaternion rotation, engine::Vector3 scale);

}  // namespace Pegfall
