/*
 * Turns a damage message into the loss of one health, a new picture, feedback and, at 0, a death.
 * Execute_TakeDamage goes through TakeOneHit, which checks the type and calls the kind's
 * BreakOneHP; that lowers the health first, because the picture, the shard point and the death
 * test all read what is left. Loading resets the icon's tween and picture so that a recycled piece
 * starts clean.
 */
#include "modes/pegfall/pieces/HitPointPieces.h"

#include <memory>

#include "engine/render/SpriteView.h"
#include "engine/tween/Tweens.h"
#include "framework/pool/PoolManager.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceFeedback.h"
#include "modes/pegfall/pieces/ShatterBreak2DVFX.h"

namespace Pegfall {
namespace {

// A value outside the enum's names costs no health. A new damage type has to be added here as
// well, or these kinds will only log it.
bool IsKnown(DamageType type) {
    return type == DamageType::LevelUp || type == DamageType::Special || type == DamageType::Trigger;
}

void PunchIcon(const HealthIcons& icons) {
    if (engine::SpriteView* view = icons.sprIcon.Get()) PegfallUtility::PunchScale(view->GetTransform());
}

// A recycled piece may come back in the middle of its last punch.
void StopPunch(const HealthIcons& icons) {
    // The tween is killed first, as a punch still running would write over the scale set next.
    if (engine::SpriteView* view = icons.sprIcon.Get()) {
        (void)engine::Tweens::Kill(view->GetTransform());
        view->GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

// The barrel's rule, on a piece or an overlay: one health off, the picture of what is left, the death at
// 0, and in every case the sound and the punch.
template <class T>
void BreakOneHitPoint(T& self) {
    self.MinusHealth();
    self.UpdateIconByHealth();
    // The sound and the punch still use self after Dead, so the object has to outlive that call.
    if (self.IsOutOfHealth()) self.Dead();
    PieceFeedback::PlaySound(self.takeDamageSfx);
    PunchIcon(self.icons);
}

// Works on any class with a BreakOneHP, which is how pieces and the overlay share it without a
// common base for hits.
template <class T>
void TakeOneHit(T& self, const DamageMessage& message) {
    if (!IsKnown(message.damageType)) {
        DamageUtility::LogNotCodeForDamageType(message.damageType);
        return;
    }
    self.BreakOneHP();
}

}  // namespace

void PlayShatter(const engine::Ref<Shared::ShatterBreak2DVFX>& effectTemplate, engine::Vector3 position,
                 engine::Quaternion rotation, engine::Vector3 scale) {
    if (effectTemplate == nullptr) return;
    std::shared_ptr<Nimbo::PoolSystem::Pool<Shared::ShatterBreak2DVFX>> pool;
    // GetOut also fills in the pool the effect came from; the same pool takes it back below.
    const engine::Ref<Shared::ShatterBreak2DVFX> effect = Nimbo::PoolSystem::PoolManager::GetOut(effectTemplate, pool);
    Shared::ShatterBreak2DVFX* shatter = effect.Get();
    if (shatter == nullptr) return;
    engine::Transform& transform = shatter->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    transform.SetLocalScale(scale);
    // Broken only once placed, so that the shards start from the new place and not from where the
    // pooled effect was last used.
    shatter->Break();
    pool->PutIn(effect, PegfallConst::EffectSeconds, false);
}

// ---- box ----

void BoxPiece::Execute_LoadFromData(const PieceData&) {
    StopPunch(icons);
    UpdateIconByHealth();
}

void BoxPiece::Execute_TakeDamage(const DamageMessage& message) {
    TakeOneHit(*this, message);
}

void BoxPiece::BreakOneHP() {
    MinusHealth();
    UpdateIconByHealth();
    if (IsOutOfHealth()) {
        // The early return keeps the last hit to the death shatter alone, without the hit sound,
        // the hit shards or the punch.
        Dead();
        return;
    }
    PieceFeedback::PlaySound(takeDamageSfx);
    PlayTakeDamageVFX();
    PunchIcon(icons);
}

void BoxPiece::PlayTakeDamageVFX() {
    if (listTakeDamageVfxPointByHealth.empty()) return;
    // Health is already lowered here, and the index is the health itself, not health - 1 as for
    // the picture: a hit from 4 to 3 bursts at entry 3 while the icon shows entry 2. A health past
    // the list uses the last point.
    const engine::SceneObject* point =
        listTakeDamageVfxPointByHealth[ClampIndex(Health, listTakeDamageVfxPointByHealth.size())].Get();
    if (point == nullptr) return;
    const engine::Transform& at = point->GetTransform();
    PlayShatter(takeDamageVfxTemplate, at.Position(), at.Rotation(), at.LossyScale());
}

void BoxPiece::Execute_Dead() {
    const engine::Transform& transform = GetTransform();
    // Place, angle and size are copied before the box leaves play, so the shatter does not depend
    // on what happens to the transform afterwards.
    const engine::Vector3 position = transform.Position();
    const engine::Quaternion rotation = transform.Rotation();
    const engine::Vector3 scale = transform.LocalScale();
    DestroySelf_And_FireEvent_OnDead();
    PlayShatter(deadVfxTemplate, position, rotation, scale);
}

void BoxPiece::OnCloned(const engine::CloneMap& map) {
    Piece::OnCloned(map);
    icons.Remap(map);
    // The points are objects inside the box, so each clone needs its own; the effect templates and
    // the sound stay shared.
    for (engine::Ref<engine::SceneObject>& point : listTakeDamageVfxPointByHealth) point = map.Map(point);
}

// ---- barrel, wall, ice piece ----

void HitPointPiece::Execute_LoadFromData(const PieceData&) {
    StopPunch(icons);
    UpdateIconByHealth();
}

void HitPointPiece::Execute_TakeDamage(const DamageMessage& message) {
    TakeOneHit(*this, message);
}

void HitPointPiece::BreakOneHP() {
    // With 1 health left this lowers it to 0, shows entry 0, runs Dead and only then plays the
    // sound and the punch.
    BreakOneHitPoint(*this);
}

void HitPointPiece::Execute_Dead() {
    DestroySelf_And_FireEvent_OnDead();
    PlayVfx(deadVfxTemplate, PegfallConst::EffectSeconds);
}

void HitPointPiece::OnCloned(const engine::CloneMap& map) {
    Piece::OnCloned(map);
    icons.Remap(map);
}

// ---- ice overlay ----

void IcePieceOverlay::Execute_LoadFromData(const PieceOverlayData&) {
    StopPunch(icons);
    UpdateIconByHealth();
}

void IcePieceOverlay::Execute_TakeDamage(const DamageMessage& message) {
    TakeOneHit(*this, message);
}

void IcePieceOverlay::BreakOneHP() {
    BreakOneHitPoint(*this);
}

void IcePieceOverlay::Execute_Dead() {
    // An overlay's end is no piece death, so it uses plain DestroySelf where the pieces above also
    // fire the death event.
    DestroySelf();
    PlayVfx(deadVfxTemplate, PegfallConst::EffectSeconds);
}

void IcePieceOverlay::OnCloned(const engine::CloneMap& map) {
    icons.Remap(map);
}

}  // namespace Pegfall
