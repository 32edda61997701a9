#pragma once
// PieceShooter: the player's one action. A press that begins off the UI while the shooter is interactable
// is followed: while it is held the shooter slides to the pointer's x (kept `Padding` inside the board's
// limits); when it is let go the waiting ball drops. After a shot the next ball takes 0.35 s to move in; a release in that time drops
// nothing. The ball levels come from the level's shooter record: its manual list first, then its start
// level, then weighted draws (WeightedDraw). The drawing stays inside the limits while the ball follows
// the pointer. Input moves and shoots only while `Interactable`. Main thread only.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "modes/pegfall/level/LevelData.h"

namespace Pegfall {

class BallPiece;

class PieceShooter final : public engine::Component {
public:
    static constexpr float kLoadSeconds = 0.35f;
    static constexpr float kNextBallScale = 0.65f;

    float MinPosX = -5.0f;
    float MaxPosX = 5.0f;
    float Padding = 0.5f;
    bool Interactable = true;
    engine::Ref<engine::SceneObject> ShootBallContainer;
    engine::Ref<engine::SceneObject> NextBallContainer;
    PieceShooterData Data;
    engine::Ref<engine::SceneObject> Visual;
    float VisualSizeX = 2.75f;
    std::vector<std::function<void()>> onShoot;
    float LastTimeShoot = 0.0f;
    int NumberBallSpawned = 0;

    // The ball the next release drops (none while one moves in), and the one after it.
    BallPiece* CurrentBall() const;
    BallPiece* NextBall() const;

    void ShootBall();
    void PrepareBall();
    void PrepareNextBall(bool immediate);
    // The level of the ball made after `numberBallSpawned` others since the reset.
    int CalculateNextBallLevel(int numberBallSpawned) const;
    void ResetShooter();

    void OnTouchDown() {}
    void OnTouchStay();

protected:
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void UpdateInput();
    void UpdateVisual();
    void OnTouchUp();
    void UpdateMove();

    engine::Ref<BallPiece> currentBall_;
    engine::Ref<BallPiece> nextBall_;
    engine::Ref<BallPiece> loadingBall_;
    bool touchValid_ = false;
    bool pressWhileOff_ = false;
};

}  // namespace Pegfall
