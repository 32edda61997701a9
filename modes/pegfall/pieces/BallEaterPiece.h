#pragma once
// BallEaterPiece: eats one ball of its level, wherever on the board that ball is made (by a merge, a
// goal ball, a dynamite, a firework or a booster): the ball leaves play at once, finishes its level-up
// sequence, flies to the eater at 12 units a second, and both go; only the eater's death counts. After
// its meal a later ball of that level is left alone. It reacts to no damage and no touch. Main thread.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/Disposable.h"
#include "modes/pegfall/pieces/LeveledPieces.h"

namespace Pegfall {

struct OnBallLevelUpData;

class BallEaterPiece final : public LeveledPiece {
public:
    static constexpr float kFlySpeed = 12.0f;

    int BallLevelToEat = 1;
    engine::Ref<engine::ParticleSystem> deadVfxTemplate;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> deadSfx;

    void OnBallLevelUp(const OnBallLevelUpData& data);

protected:
    void Execute_LoadFromData(const PieceData& data) override;
    void OnDestroy() override;

private:
    engine::Routine EatBall(engine::Ref<BallPiece> ball);
    void EndSubscription();

    Nimbo::RxSystem::DisposablePtr subscription_;
};

}  // namespace Pegfall
