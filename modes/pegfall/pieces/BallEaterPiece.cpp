/*
 * Waits for a ball of one level to appear, then pulls it in and dies with it. Loading subscribes
 * to the level-up event; the first living ball that fits ends the subscription and starts EatBall,
 * which carries the rest across several frames. The ball can vanish during any wait, so it is held
 * by Ref and looked up again after each one.
 */
#include "modes/pegfall/pieces/BallEaterPiece.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/tween/Tweens.h"
#include "framework/rx/SubscribeExtension.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/GamePlayEvents.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceFeedback.h"

namespace Pegfall {

void BallEaterPiece::Execute_LoadFromData(const PieceData& data) {
    if (const auto* eater = dynamic_cast<const BallEaterPieceData*>(&data)) BallLevelToEat = eater->BallLevelToEat;
    Level = BallLevelToEat;
    LoadLevel(data);
    // A second load would otherwise leave two subscriptions, and two meals.
    EndSubscription();
    engine::Ref<BallEaterPiece> self(this);
    subscription_ = Nimbo::RxSystem::SubscribeExtension::SubscribeUntilDestroy(
        GamePlayEvents::OnBallLevelUpSubject(),
        [self](const OnBallLevelUpData& levelUp) {
            if (BallEaterPiece* eater = self.Get()) eater->OnBallLevelUp(levelUp);
        },
        engine::Ref<engine::Object>(&Owner()));
}

void BallEaterPiece::OnBallLevelUp(const OnBallLevelUpData& data) {
    BallPiece* ball = data.BallPiece.Get();
    if (ball == nullptr || ball->Level != BallLevelToEat || !ball->IsPieceAlive()) return;
    // Ended before the meal starts, so that another matching ball cannot begin a second one.
    EndSubscription();
    if (Owner().ActiveInHierarchy()) (void)StartRoutine(EatBall(data.BallPiece), "EatBall");
}

engine::Routine BallEaterPiece::EatBall(engine::Ref<BallPiece> ball) {
    // Marked Dead first: BallPiece ignores contacts of a ball that is not alive, so it cannot
    // merge while it waits here.
    ball->SetLiveState(PieceLiveState::Dead);
    if (engine::PhysicsBody* body = ball->Rigidbody.Get()) {
        body->SetBodyType(engine::BodyKind::Kinematic);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    // The event is raised in the middle of the ball's level-up sequence, so the flight waits for
    // its end. IsAlive is tested first because the ball may be destroyed meanwhile.
    co_await engine::WaitWhile([ball] { return ball.IsAlive() && ball->IsRunningTasksLevelUp; });
    if (ball.IsAlive()) {
        // Speed-based, so 6 units take half a second.
        const engine::Tween fly = engine::Tweens::Move(ball->GetTransform(), GetTransform().Position(), kFlySpeed)
                                      .SetSpeedBased()
                                      .SetEase(engine::Ease::InQuart);
        co_await fly.WaitForCompletion();
    }
    if (BallPiece* eaten = ball.Get()) eaten->DestroySelf();
    // Copied before the eater is destroyed, for the effect played afterwards.
    const engine::Vector3 position = GetTransform().Position();
    DestroySelf_And_FireEvent_OnDead();
    PegfallUtility::PlayVfx(deadVfxTemplate, position, PegfallConst::EffectSeconds);
    PieceFeedback::PlaySound(deadSfx);
}

void BallEaterPiece::EndSubscription() {
    if (subscription_ != nullptr) subscription_->Dispose();
    subscription_ = nullptr;
}

void BallEaterPiece::OnDestroy() {
    EndSubscription();
}

}  // namespace Pegfall
