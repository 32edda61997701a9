#pragma once
// GameInput: drag and drop of the held ball. Each frame, while the logical pause is off and input is
// interactable: holding the primary pointer (not over UI) moves the held ball along the spawn height
// within the walls; releasing it (not over UI) drops the ball, sends event 106, asks for the next ball
// and plays the drop sound; every release not over UI then plays the tap effect. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class BallItem;

class GameInput final : public engine::Component {
public:
    // Distance kept between the ball and a wall, and the carrier's reach short of the right wall.
    static constexpr float kWallMargin = 0.5f;
    static constexpr float kCarrierReach = 2.2f;
    static constexpr float kHeldBallAngle = 40.0f;
    // The dropped ball's x moves by a random amount up to this, so stacked drops do not balance exactly.
    static constexpr float kDropJitter = 0.01f;

    bool interacable = false;
    // The carrier that holds the ball and follows the finger.
    engine::Ref<engine::SceneObject> cloud;
    engine::Ref<BallItem> currentBall;
    bool isDowning = false;

    BallItem* CurrentBall() const { return currentBall.Get(); }
    // The carrier goes to the spawn point; input opens.
    void StartGame();
    // Holds `ball` in the carrier (centred, turned 40 degrees); none clears the held ball.
    void SetCurrentBall(BallItem* ball);
    void SetInteractable(bool status) { interacable = status; }

protected:
    void OnUpdate() override;

private:
    // The held ball while it is on the board: one returned to the pool (a board cleared meanwhile) is no
    // longer held, though currentBall still names it until the next ball comes.
    BallItem* HeldBall() const;
    void Press();
    void Release();
};
