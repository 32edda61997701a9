/*
 * Runs the numbered pieces that end by leaving a ball one level higher: the goal ball, the
 * dynamite and the firework. Loading sets level, label and picture. A goal dies at once on a touch
 * by a ball of its level or on Trigger damage, while the fused kinds go through SetOff, which
 * starts the GoOff routine of the kind. Each ending reads its position before leaving play and
 * then calls LeaveNextBall with it.
 */
#include "modes/pegfall/pieces/LeveledPieces.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "modes/pegfall/catalog/BallPieceModel.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/firework/Firework.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceFeedback.h"
#include "modes/pegfall/pieces/PieceManager.h"

namespace Pegfall {

// ---- the numbered kinds ----

void LeveledPiece::LoadLevel(const PieceData& data) {
    // A record without a level keeps the Level already set; the label and the picture are
    // refreshed either way.
    if (const auto* leveled = dynamic_cast<const LeveledPieceData*>(&data)) Level = leveled->Level;
    if (engine::TextRenderer* label = textNumber.Get()) label->SetText(std::to_string(LevelToNumber(Level)));
    LoadModel();
}

void LeveledPiece::LoadModel() {
    // A reload, as on a recycled piece, must remove the old picture or two would lie on top of
    // each other.
    if (BallPieceModel* old = ballModel.Get()) old->DestroySelf();
    ballModel = SpawnBallPicture(BallPieceDI::ModelIdSelected(), Level);
    BallPieceModel* made = ballModel.Get();
    if (made == nullptr) return;
    // The piece shows the number on its own label, so the picture's number is turned off.
    made->SetActiveTextNumber(false);
    engine::SceneObject* container = ballModelContainer.Get();
    engine::Transform& transform = made->GetTransform();
    // Passing false keeps the picture's local values; the lines below then reset them, so it sits
    // exactly on its container, or on the piece itself when there is none.
    transform.SetParent(container != nullptr ? &container->GetTransform() : &GetTransform(), false);
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalScale(engine::Vector3::One());
    transform.SetLocalRotation(engine::Quaternion::Identity());
}

void LeveledPiece::LeaveNextBall(engine::Vector3 position, bool burst) const {
    PieceManager* manager = PieceManager::Current();
    if (manager == nullptr) return;
    // A level 3 piece leaves a level 4 ball, whose face is 2^4 = 16. The level-up event is asked
    // for in every case; only the burst is the caller's choice.
    if (BallPiece* ball = manager->SpawnBallPiece_Alive_And_DoScaleUp(Level + 1, position).Get())
        ball->RunTasksOfLevelUp(burst, true);
}

void LeveledPiece::OnCloned(const engine::CloneMap& map) {
    Piece::OnCloned(map);
    ballModelContainer = map.Map(ballModelContainer);
    textNumber = map.Map(textNumber);
    // The copied ref points to the source's picture. If it were kept, the clone's first LoadModel
    // would destroy that picture.
    ballModel = nullptr;
}

// ---- goal ball ----

void GoalPiece::Execute_LoadFromData(const PieceData& data) {
    LoadLevel(data);
}

void GoalPiece::Execute_TakeDamage(const DamageMessage& message) {
    // Every named type returns inside the switch, so the log below is reached only by a value with
    // no case.
    switch (message.damageType) {
        case DamageType::LevelUp:
        case DamageType::Special: return;
        case DamageType::Trigger: Dead(); return;
    }
    DamageUtility::LogNotCodeForDamageType(message.damageType);
}

void GoalPiece::Execute_OnCollisionWithOtherBall(BallPiece& ball) {
    if (ball.Level != Level) return;
    // The touching ball goes first, so it is out of play when Dead puts the new ball in this
    // place.
    ball.DestroySelf();
    Dead();
}

void GoalPiece::Execute_Dead() {
    const engine::Vector3 position = GetTransform().Position();
    // The goal leaves play before its ball and the ball's burst appear on the same spot.
    DestroySelf_And_FireEvent_OnDead();
    LeaveNextBall(position, true);
    PegfallUtility::PlayVfx(deadVfx, position, PegfallConst::EffectSeconds);
    PieceFeedback::PlaySound(deadSfx);
    PieceFeedback::HapticPulse();
}

// ---- dynamite and firework ----

void FusedPiece::Execute_LoadFromData(const PieceData& data) {
    // A recycled piece may still carry the fuse and the half-done turn of its last use; both are
    // stopped, and the visual is set upright again.
    if (fuse_.IsRunning()) StopRoutine(fuse_);
    fuse_ = {};
    if (engine::SceneObject* turning = visual.Get()) {
        (void)engine::Tweens::Kill(turning->GetTransform());
        turning->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    LoadLevel(data);
    // Must follow LoadLevel, which sets Level. By the formula in BallPiece.h, level 3 gives a
    // scale of 1.12.
    GetTransform().SetLocalScale(engine::Vector3::One() * BallPiece::GetScaleByLevel(Level));
}

void FusedPiece::Execute_TakeDamage(const DamageMessage& message) {
    // Once the fuse burns, more damage or touches change nothing, so one piece goes off one time.
    if (IsSetOff()) return;
    switch (message.damageType) {
        // A merge's burst does not light the fuse, so merging next to a dynamite or firework
        // leaves it waiting.
        case DamageType::LevelUp: return;
        case DamageType::Special:
        case DamageType::Trigger: SetOff(); return;
    }
    DamageUtility::LogNotCodeForDamageType(message.damageType);
}

void FusedPiece::Execute_OnCollisionWithOtherBall(BallPiece& ball) {
    if (IsSetOff() || ball.Level != Level) return;
    // The ball is used up by lighting the fuse; the piece itself stays in play until its routine
    // ends it.
    ball.DestroySelf();
    SetOff();
}

void FusedPiece::SetOff() {
    // A routine needs an active object to run on, so an inactive piece is not set off.
    if (IsSetOff() || !Owner().ActiveInHierarchy()) return;
    fuse_ = StartRoutine(GoOff(), "GoOff");
}

engine::Tween FusedPiece::TurnVisual(float seconds) const {
    engine::SceneObject* turning = visual.Get();
    if (turning == nullptr) return {};
    // The 360 degrees are added to the current angle; as a target angle they would equal 0 and
    // show no turn. Without a visual the tween returned is empty, and GoOff awaits that one
    // instead.
    return engine::Tweens::LocalRotate(turning->GetTransform(), {0.0f, 0.0f, 360.0f}, seconds,
                                       engine::RotateMode::LocalAxisAdd);
}

void FusedPiece::OnCloned(const engine::CloneMap& map) {
    LeveledPiece::OnCloned(map);
    visual = map.Map(visual);
}

engine::Routine DynamitePiece::GoOff() {
    const engine::Tween turn = TurnVisual(kTurnSeconds);
    co_await turn.WaitForCompletion();
    if (engine::ParticleSystem* warning = warningVfx.Get()) warning->Play();
    PieceFeedback::PlaySound(explosionSfx);
    // The warning begins after the turn, so with a visual the blast comes about kTurnSeconds +
    // kFuseSeconds after SetOff.
    co_await engine::WaitSeconds{kFuseSeconds};
    // Read after the waits, because the piece stays in play and may have moved since it was set
    // off.
    const engine::Vector3 position = GetTransform().Position();
    DestroySelf_And_FireEvent_OnDead();
    (void)PegfallUtility::ExplosionSpecial_WithPunch(position, PegfallConst::ExplosionRadius_Special,
                                                     PegfallConst::ExplosionForce, PegfallUtility::kAllLayers, this);
    // The ball comes after the explosion, so the blast does not strike it, and without a burst of
    // its own, since the dynamite has just exploded here.
    LeaveNextBall(position, false);
    EndFuse();
    PegfallUtility::PlayVfx(explosionVfx, position, PegfallConst::EffectSeconds);
    PieceFeedback::HapticPulse();
}

void DynamitePiece::OnCloned(const engine::CloneMap& map) {
    FusedPiece::OnCloned(map);
    warningVfx = map.Map(warningVfx);
}

engine::Routine FireworkPiece::GoOff() {
    const engine::Tween turn = TurnVisual(kTurnSeconds);
    co_await turn.WaitForCompletion();
    const engine::Vector3 position = GetTransform().Position();
    // The angle is kept as well, since the projectile starts out with the piece's rotation.
    const engine::Quaternion rotation = GetTransform().Rotation();
    DestroySelf_And_FireEvent_OnDead();
    // Unlike the dynamite there is no explosion here, so the new ball brings the burst.
    LeaveNextBall(position, true);
    SpawnFirework(position, rotation);
    EndFuse();
}

void FireworkPiece::SpawnFirework(engine::Vector3 position, engine::Quaternion rotation) const {
    const Firework* model = fireworkTemplate.Get();
    // Without a template the firework still dies and leaves its ball, just with no projectile.
    if (model == nullptr) return;
    const engine::Ref<engine::SceneObject> made =
        engine::SceneObject::Clone(model->Owner(), engine::CloneOptions::At(position, rotation));
    // Launch is called on the clone, already at its place and angle, and never on the template.
    if (Firework* projectile = made != nullptr ? made->GetComponent<Firework>() : nullptr) projectile->Launch();
}

}  // namespace Pegfall
