/*
 * Runs a ball through loading, physics, contacts and merging. When two balls of one level touch,
 * the lower one removes both and has PieceManager spawn a ball one level up, which then plays its
 * level-up sequence and raises the event that ball eaters listen for. IsRunningTasksLevelUp spans
 * that sequence: it bars merging and tells EatBall to wait, so every way out of the sequence has
 * to clear it.
 */
#include "modes/pegfall/pieces/BallPiece.h"

#include "engine/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tween/Tweens.h"
#include "modes/pegfall/catalog/BallPieceModel.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/pieces/GamePlayEvents.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/pieces/PieceFeedback.h"

namespace Pegfall {
namespace {

constexpr float kScalePerLevel = 0.06f;
constexpr float kSpawnScale = 0.3f;
constexpr float kSpawnSeconds = 0.2f;
constexpr float kLevelUpSeconds = 0.25f;

}  // namespace

float BallPiece::GetScaleByLevel(int level) {
    // Level 1 gives 1.0 and level 5 gives 1.24.
    return 1.0f + kScalePerLevel * static_cast<float>(level - 1);
}

void BallPiece::Execute_LoadFromData(const PieceData& data) {
    // Data without a level leaves Level as it was.
    if (const auto* leveled = dynamic_cast<const LeveledPieceData*>(&data)) Level = leveled->Level;
    GetTransform().SetLocalScale(engine::Vector3::One() * GetScaleByLevel(Level));
    LoadModel();
}

void BallPiece::LoadModel() {
    // The old picture goes first, so loading again does not stack two of them.
    if (BallPieceModel* old = model.Get()) old->DestroySelf();
    model = nullptr;
    model = SpawnBallPicture(BallPieceDI::ModelIdSelected(), Level);
    BallPieceModel* made = model.Get();
    if (made == nullptr) return;
    made->SetActiveTextNumber(true);
    engine::Transform& transform = made->GetTransform();
    transform.SetParent(&GetTransform(), false);
    transform.SetLocalPosition(engine::Vector3::Zero());
    // Scale 1 under the ball, so the picture's size follows the scale that GetScaleByLevel gave
    // the ball.
    transform.SetLocalScale(engine::Vector3::One());
    transform.SetLocalRotation(engine::Quaternion::Identity());
}

void BallPiece::Execute_Prepare() {
    SetActiveCollider(false);
    if (engine::PhysicsBody* body = Rigidbody.Get()) {
        // Holds the ball still until Execute_Alive makes it dynamic again; leftover speed is
        // cleared because a kinematic body would keep moving with it.
        body->SetBodyType(engine::BodyKind::Kinematic);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

void BallPiece::Execute_Alive() {
    SetActiveCollider(true);
    if (engine::PhysicsBody* body = Rigidbody.Get()) body->SetBodyType(engine::BodyKind::Dynamic);
}

void BallPiece::Execute_TakeDamage(const DamageMessage& message) {
    switch (message.damageType) {
        case DamageType::Trigger:
            DestroySelf_And_FireEvent_OnDead();
            PlayLevelUpFX();
            return;
        case DamageType::LevelUp:
        case DamageType::Special: return;
    }
    DamageUtility::LogNotCodeForDamageType(message.damageType);
}

void BallPiece::OnContactBegin(const engine::Contact& contact) {
    // A ball under an overlay starts no merge by its own contact.
    if (!IsPieceAlive() || Overlay != nullptr) return;
    engine::SceneObject* other = contact.Object();
    Piece* piece = other != nullptr ? other->GetComponentInParent<Piece>() : nullptr;
    // The other piece is the one told, with this ball as the argument, so in
    // Execute_OnCollisionWithOtherBall the roles are swapped.
    if (piece != nullptr && piece != this && piece->IsPieceAlive()) piece->OnCollisionWithOtherBall(*this);
}

void BallPiece::Execute_OnCollisionWithOtherBall(BallPiece& otherBall) {
    if (IsRunningTasksLevelUp || otherBall.IsRunningTasksLevelUp || Level != otherBall.Level) return;
    // Only the lower of the two stays; at one height neither does.
    if (!(GetTransform().Position().y < otherBall.GetTransform().Position().y)) return;
    otherBall.DestroySelf();
    LevelUp();
}

void BallPiece::LevelUp() {
    // Position and next level are taken before DestroySelf. Two balls of level 3 (8 and 8) make
    // one of level 4 (16).
    const engine::Vector3 at = GetTransform().Position();
    const int next = Level + 1;
    DestroySelf();
    PieceManager* manager = PieceManager::Current();
    if (manager == nullptr) return;
    if (BallPiece* ball = manager->SpawnBallPiece_Alive_And_DoScaleUp(next, at).Get()) ball->RunTasksOfLevelUp(true, true);
}

void BallPiece::RunTasksOfLevelUp(bool explosionLevelUp, bool fireEventLevelUp) {
    // A running sequence is stopped first, so that two never turn and scale the same picture.
    if (levelUpRoutine_.IsRunning()) StopRoutine(levelUpRoutine_);
    levelUpRoutine_ = {};
    if (!Owner().ActiveInHierarchy()) return;
    levelUpRoutine_ = StartRoutine(LevelUpSequence(explosionLevelUp, fireEventLevelUp), "LevelUp");
}

engine::Routine BallPiece::LevelUpSequence(bool explosionLevelUp, bool fireEventLevelUp) {
    // Set before the event goes out, so that an eater reacting to it finds the sequence running
    // and waits for its end.
    IsRunningTasksLevelUp = true;
    if (explosionLevelUp) (void)ExplosionLevelUp(PegfallConst::ExplosionRadius_1_Unit);
    PlayLevelUpFX();
    if (fireEventLevelUp) FireEvent_OnLevelUp();
    // Without a picture there is nothing to wait for, and the sequence finishes at once.
    if (BallPieceModel* picture = model.Get()) {
        engine::Transform& transform = picture->GetTransform();
        const engine::Tween turn =
            engine::Tweens::LocalRotate(transform, {0.0f, 0.0f, 360.0f}, kLevelUpSeconds, engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear);
        const engine::Tween punch =
            engine::Tweens::PunchScale(transform, engine::Vector3::One(), kLevelUpSeconds, 1, 1.0f).SetEase(engine::Ease::Linear);
        // Both tweens were created before this first wait, so they run side by side and take 0.25
        // seconds together, not 0.5.
        co_await turn.WaitForCompletion();
        co_await punch.WaitForCompletion();
    }
    ReActiveCollider();
    levelUpRoutine_ = {};
    IsRunningTasksLevelUp = false;
}

void BallPiece::PlayLevelUpFX() {
    PlayVfx(levelUpVfxTemplate, PegfallConst::EffectSeconds);
    PieceFeedback::PlaySound(levelUpSfx);
    PieceFeedback::HapticPulse();
}

void BallPiece::DoScaleUpOnSpawn() {
    engine::Transform& transform = GetTransform();
    (void)engine::Tweens::Kill(transform);
    const float scale = GetScaleByLevel(Level);
    // Starts at 0.3 of the final size: a level 5 ball grows from 0.372 to 1.24 in 0.2 seconds.
    // Earlier tweens on this transform are killed above so that they do not fight over the scale.
    transform.SetLocalScale(engine::Vector3::One() * (kSpawnScale * scale));
    (void)engine::Tweens::Scale(transform, scale, kSpawnSeconds);
}

void BallPiece::FireEvent_OnLevelUp() {
    GamePlayEvents::OnBallLevelUp().Emit(OnBallLevelUpData{Kind, NftId, Data, engine::Ref<BallPiece>(this)});
}

void BallPiece::OnDisable() {
    // Does the clearing that the end of LevelUpSequence does, for a sequence cut short. A flag
    // left set would bar this ball from merging and keep a waiting EatBall from going on.
    IsRunningTasksLevelUp = false;
    levelUpRoutine_ = {};
}

}  // namespace Pegfall
