#pragma once
// The drop-ball boosters: one-shot helpers fired from the play screen's booster buttons
// (ButtonUseBooster). Each is a component of the puzzle scene bound to one button: when it is created it
// gives the button its readiness test and its use (the most derived ones), then OnAwake; at its first
// frame OnStart. Using a booster never spends or checks a move.
//
//   BoosterHammerManager     aim at any piece: a ball without an overlay is removed (a death that counts),
//                            any other piece takes one trigger damage
//   BoosterLevelUpManager    aim at a ball without an overlay: it levels up as if it had merged
//   BoosterBiggestManager    the alive ball of the highest level is removed (the earliest on ties)
//   BoosterReRollManager     every alive ball is replaced in place by a ball of a new level (1 to 11)
//
// The two aiming boosters run on a four-state machine (BoosterManagerUseFsmGraph, on the framework's
// graphs, ticked by FsmCenter in all four phases):
//   "idle"  --use-->  "prepare"  --finished-->  "use"  --finished-->  "idle"
//                        \--cancel_prepare_use-->  "cancel_prepare_use"  --finished-->  "idle"
// Only "idle" accepts a new use. While "prepare" runs, game time stands still (time scale 0), the guide
// window is open with its cancel button, the play canvas takes no touches and the shooter is off; while
// "use" runs, time stands still and the play canvas is blocked for the animation. The shooter comes back
// 0.25 s of real time after "prepare" ends (only while the level is played with moves left). Entering
// "cancel_prepare_use" gives the spent booster back and returns to "idle". The tweens run on unscaled time.
// Main thread only.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "framework/fsm/FsmGraph.h"

namespace engine {
class Button;
class Canvas;
class ParticleSystem;
}  // namespace engine
namespace Nimbo::AudioSystem {
class AudioAsset;
}
namespace Nimbo::WindowSystem {
class Window;
}

namespace Pegfall {

class BallPiece;
class ButtonUseBooster;
class PegfallModeManager;
class Piece;

class BoosterManager : public engine::Component {
public:
    engine::Ref<ButtonUseBooster> buttonUseBooster;

    virtual bool IsReadyToUse() = 0;
    virtual void Use() = 0;

protected:
    BoosterManager() = default;
    virtual void OnAwake() {}
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

class BoosterManagerUseFsmGraph : public BoosterManager {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kPrepare = "prepare";
    static constexpr const char* kUse = "use";
    static constexpr const char* kCancelPrepareUse = "cancel_prepare_use";
    static constexpr const char* kUseTrigger = "use";
    static constexpr const char* kCancelTrigger = "cancel_prepare_use";
    static constexpr float kShooterReturnSeconds = 0.25f;

    Nimbo::FsmSystem::FsmGraph mainGraph;

    void Use() override;
    bool IsIdle() const;
    // The current state's name ("" while stopped).
    std::string StateName() const;
    void FinishCurrentState();
    void CancelPrepareUse();

protected:
    BoosterManagerUseFsmGraph() = default;
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    virtual void InitMainGraph();
    virtual void Idle_OnStateEnter() {}
    virtual void Idle_OnStateExit() {}
    virtual void Idle_OnStateUpdate() {}
    virtual void Prepare_OnStateEnter() {}
    virtual void Prepare_OnStateExit() {}
    virtual void Prepare_OnStateUpdate() {}
    virtual void Use_OnStateEnter() {}
    virtual void Use_OnStateExit() {}
    virtual void Use_OnStateUpdate() {}
    virtual void CancelPrepareUse_OnStateEnter();
    virtual void CancelPrepareUse_OnStateExit() {}
    virtual void CancelPrepareUse_OnStateUpdate() {}

    // What both aiming boosters do as "prepare" begins and ends (their own guide window and cancel button).
    void BeginAim(const engine::Ref<PegfallModeManager>& mode, const engine::Ref<Nimbo::WindowSystem::Window>& guide,
                  const engine::Ref<engine::Button>& cancel);
    void EndAim(const engine::Ref<PegfallModeManager>& mode, const engine::Ref<Nimbo::WindowSystem::Window>& guide);
    // The world point under this frame's press, when the primary pointer went down in this frame off the
    // UI (a press on the guide window's controls is no aim).
    static bool PressedWorldPoint(engine::Vector3& point);
    static void SetActiveButton(const engine::Ref<engine::Button>& button, bool active);
    // The play canvas blocked (or free again) and time stopped (or running again) for the animation.
    static void BeginAnimation(const engine::Ref<PegfallModeManager>& mode);
    static void EndAnimation(const engine::Ref<PegfallModeManager>& mode);
    // `cancel`'s clicks cancel the aim (attached once; dropped with the booster).
    void ListenToCancelButton(const engine::Ref<engine::Button>& cancel);

private:
    void CancelButton_OnClick();

    bool graphBuilt_ = false;
    engine::Ref<engine::Button> listenedCancel_;
};

class BoosterHammerManager final : public BoosterManagerUseFsmGraph {
public:
    static constexpr float kTouchRadius = 0.1f;
    static constexpr float kGrowSeconds = 0.35f;
    static constexpr float kSwingSeconds = 0.4f;
    static constexpr float kSwingFromDegrees = -30.0f;
    static constexpr float kSwingToDegrees = 90.0f;
    static constexpr float kBreakVfxSeconds = 3.0f;

    engine::Ref<PegfallModeManager> pegfallModeManager;
    engine::Ref<Nimbo::WindowSystem::Window> windowGuide;
    engine::Ref<engine::Button> buttonCancelUse;
    engine::Ref<engine::ParticleSystem> breakVfxTemplate;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> breakSfx;
    engine::Ref<engine::SceneObject> useVisual;
    engine::Ref<engine::SceneObject> hammerPivot;
    // Set: a piece is taken as the target only when it answers true.
    std::function<bool(Piece&)> CheckTargetPiece;

    // The piece chosen while aiming (none at the start of each aim).
    Piece* TargetPiece() const;
    bool IsReadyToUse() override;
    // The first alive piece within 0.1 of this frame's press, or none.
    Piece* GetPieceOnTouch() const;
    void PlayBreakFX(engine::Vector3 position) const;
    void SetActiveButtonCancelUse(bool active);
    void ButtonCancelUse_OnClick();
    // A click of buttonCancelUse cancels the aim (once; at creation when it is set by then).
    void ListenToCancel() { ListenToCancelButton(buttonCancelUse); }

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Prepare_OnStateEnter() override;
    void Prepare_OnStateExit() override;
    void Prepare_OnStateUpdate() override;
    void Use_OnStateEnter() override;

private:
    engine::Routine UseRoutine(engine::Ref<Piece> target, uint64_t generation);

    engine::Ref<Piece> targetPiece_;
    uint64_t targetGeneration_ = 0;
};

class BoosterLevelUpManager final : public BoosterManagerUseFsmGraph {
public:
    static constexpr float kTouchRadius = 0.1f;
    static constexpr float kGrowSeconds = 0.35f;
    static constexpr float kGrowScale = 3.0f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kFlyScale = 0.5f;

    engine::Ref<PegfallModeManager> pegfallModeManager;
    engine::Ref<Nimbo::WindowSystem::Window> windowGuide;
    engine::Ref<engine::Button> buttonCancelUse;
    engine::Ref<engine::SceneObject> visual;
    std::function<bool(BallPiece&)> CheckTargetBallPiece;

    BallPiece* TargetBallPiece() const;
    bool IsReadyToUse() override;
    // The first alive ball without an overlay within 0.1 of this frame's press, or none.
    BallPiece* GetBallPieceOnTouch() const;
    void SetActiveButtonCancelUse(bool active);
    void ButtonCancelUse_OnClick();
    // A click of buttonCancelUse cancels the aim (once; at creation when it is set by then).
    void ListenToCancel() { ListenToCancelButton(buttonCancelUse); }

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Prepare_OnStateEnter() override;
    void Prepare_OnStateExit() override;
    void Prepare_OnStateUpdate() override;
    void Use_OnStateEnter() override;

private:
    engine::Routine UseRoutine(engine::Ref<BallPiece> target, uint64_t generation);

    engine::Ref<BallPiece> targetBallPiece_;
    uint64_t targetGeneration_ = 0;
};

class BoosterBiggestManager final : public BoosterManager {
public:
    static constexpr float kBreakVfxSeconds = 3.0f;

    engine::Ref<engine::ParticleSystem> breakVfxTemplate;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> breakSfx;
    engine::Ref<engine::SceneObject> visual;

    bool IsReadyToUse() override;
    void Use() override;
    // The alive ball of the highest level, the earliest registered on ties; none without balls.
    BallPiece* FindTargetBallPiece() const;
    void PlayBreakFX(engine::Vector3 position) const;
    bool IsActing() const { return acting_; }

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnDisable() override;

private:
    engine::Routine UseRoutine();

    bool acting_ = false;
};

class BoosterReRollManager final : public BoosterManager {
public:
    bool IsReadyToUse() override;
    void Use() override;
};

}  // namespace Pegfall
