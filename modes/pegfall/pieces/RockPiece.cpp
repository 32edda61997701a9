/*
 * Turns a hit on a rock into a split or a death. Execute_TakeDamage passes the hit to BreakOneHP,
 * which fires the death event at the last health and otherwise retires the rock silently and calls
 * Split. Split spawns the two halves through the current PieceManager, and without one nothing is
 * spawned.
 */
#include "modes/pegfall/pieces/RockPiece.h"

#include "engine/tween/Tweens.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceFeedback.h"
#include "modes/pegfall/pieces/PieceManager.h"

namespace Pegfall {
namespace {

constexpr float kSpawnScale = 0.3f;
constexpr float kSpawnSeconds = 0.2f;

}  // namespace

void RockPiece::Execute_TakeDamage(const DamageMessage& message) {
    switch (message.damageType) {
        case DamageType::LevelUp:
        case DamageType::Special:
        case DamageType::Trigger: BreakOneHP(); return;
    }
    DamageUtility::LogNotCodeForDamageType(message.damageType);
}

void RockPiece::BreakOneHP() {
    // Taken before the rock leaves play, so that the effect appears where the rock was hit.
    const engine::Vector3 position = GetTransform().Position();
    if (Health <= 1) {
        DestroySelf_And_FireEvent_OnDead();
    } else {
        DestroySelf();
        Split();
    }
    PegfallUtility::PlayVfx(takeDamageVfxTemplate, position, PegfallConst::EffectSeconds);
    PieceFeedback::PlaySound(takeDamageSfx);
}

void RockPiece::Split() {
    PieceManager* manager = PieceManager::Current();
    if (manager == nullptr) return;
    const engine::Vector3 center = GetTransform().Position();
    const engine::Vector3 offset{Size * 0.5f, 0.0f, 0.0f};
    // Worked out before anything is spawned, as the pool may hand this same rock back as a half.
    // Health 3 and size 2 give halves of health 2 and size 1.5, placed 1 to either side.
    const int health = Health - 1;
    const float size = Size * kSplitSizeFactor;
    RockPiece* halves[2] = {nullptr, nullptr};
    const engine::Vector3 places[2] = {center - offset, center + offset};
    for (int i = 0; i < 2; ++i) {
        halves[i] = dynamic_cast<RockPiece*>(
            manager->SpawnPiece(RockPieceData::Create(health, size), places[i], engine::Vector3::Zero()).Get());
    }
    for (RockPiece* half : halves) {
        if (half != nullptr) half->DoScaleUpOnSpawn();
    }
    for (RockPiece* half : halves) {
        if (half != nullptr) half->Alive();
    }
}

void RockPiece::DoScaleUpOnSpawn() {
    engine::Transform& transform = GetTransform();
    (void)engine::Tweens::Kill(transform);
    transform.SetLocalScale(engine::Vector3::One() * (kSpawnScale * Size));
    (void)engine::Tweens::Scale(transform, Size, kSpawnSeconds);
}

}  // namespace Pegfall
