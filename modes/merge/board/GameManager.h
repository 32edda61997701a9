#pragma once
// GameManager: the state of one merge game and its game-over rules. A singleton placed in the merge scene
// (lives and dies with it). Main thread only.
//
// States: not playing (IsPlaying false: the home panel) -> playing (StartGame) -> checking (a pending
// 2 s confirmation, isCheckingEndGame) -> playing again (the ball went below the line, merged away, or
// the check was locked) or ended (EndGame: input paused, balls frozen, result popup queued) -> playing
// after a revive, or not playing when the player leaves.
//
// Timing: the confirmation waits 2 s of real time after the contact that found a ball above the line.
// The game-over sequence waits 2 s and then 0.5 s, also in real time: a confirmation can come due while
// a popup holds the time scale at 0, and waits in game time would then never end while all UI input is
// blocked. Both waits are routines of this component and end with the scene.
#include "data/prefs/BallStyle.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "framework/qv/SingletonBind.h"

class BallItem;
class GameEffect;
class GameInput;
class GameSpawner;

class GameManager final : public Qv::SingletonBind<GameManager> {
public:
    // Danger height and blink height until the danger line gives its own at game start.
    static constexpr float kMaxLine = 6.15f;
    static constexpr float kMaxWarningLine = 3.0f;
    static constexpr float kConfirmEndGameSeconds = 2.0f;
    static constexpr float kResultPopupDelaySeconds = 2.0f;
    static constexpr float kInputBackDelaySeconds = 0.5f;

    BallStyle gameStyle = BallStyle::Fruit;
    engine::Ref<GameInput> input;
    engine::Ref<GameSpawner> spawner;
    engine::Ref<GameEffect> effect;
    bool isEndGame = false;
    bool IsPlaying = false;
    float MaxPos = kMaxLine;
    float WarningPos = kMaxWarningLine;
    bool isLockEndGame = false;
    bool isCheckingEndGame = false;

    // Starts a game: the board becomes live, the spawner shows the balls and brings the first held ball,
    // input opens, the logical pause clears.
    void StartGame();
    // The game-over sequence (input stops, balls freeze and shake, all UI input is blocked, the result
    // popup is queued, UI input returns).
    void EndGame();
    // Saves the board, flushes the preferences, hides the balls and opens the home panel.
    void ExitGame();
    // Stores the style and has every ball redraw itself.
    void ChangeBallStyle(BallStyle style);
    // The danger check, run at every contact of a dropped ball: a landed ball above the line starts the
    // 2 s confirmation (one at a time, none while locked or ended).
    void CheckEndGame();
    // The confirmation: ends the game when `b` is still there, active and above the line, and the check
    // is neither locked nor already ended.
    void ForceCheckEndGame(const engine::Ref<BallItem>& b);
    void LockEndGame(bool isLock) { isLockEndGame = isLock; }
    // MaxPos = value, WarningPos = half of it.
    void SetMaxPos(float value);

protected:
    // Reads the ball style and installs the on-board part of PrefData::AddPoint (ShowPoint) while it lives.
    void OnAwake() override;
    void HandleDestroyed() override;

private:
    // After PrefData::AddPoint stored the new score: the game panel shows it, a gain floats at `pos`, and
    // each thousand of the score offers the in-game reward once.
    void ShowPoint(int point, engine::Vector2 pos);
    engine::Routine ConfirmEndGame(engine::Ref<BallItem> ball);
    engine::Routine EndGameSequence();
};
