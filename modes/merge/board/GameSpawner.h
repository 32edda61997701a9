#pragma once
// GameSpawner: creates, merges and removes the balls of the merge board. Balls come from the Qv object
// pool by their level's template and go back to it; `items` lists every ball on the board, the held one
// included, in creation order. Main thread only.
//
// Merges run inside the contact hooks of the balls (after the physics step, world unlocked). A pair
// merges once: SpawnNewMergeBall refuses balls that are gone or no longer Triggerable, and both balls of
// a merge go back to the pool at once, so later events of the same step that name them are dropped (see
// engine/physics/README.md).
//
// Iteration contract of `items`: walks that may remove balls (DespawnAllBall, DespawnHalfBall) go from
// the last entry to the first; other walks do not change the list. Entries whose ball is gone are skipped.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "framework/components/PercentInfo.h"

class BallItem;
class HintLine;
class LevelDataSave;

class GameSpawner final : public engine::Component {
public:
    static constexpr int kLevelCount = 11;
    static constexpr int kMaxLevel = kLevelCount - 1;
    static constexpr float kSpawnDelaySeconds = 0.5f;
    // A dropped ball slower than this (world units per second) is at rest.
    static constexpr float kSettledSpeed = 0.1f;
    // A revive removes every dropped ball whose top is above this height, and locks the game-over check
    // for a second of real time.
    static constexpr float kReviveClearHeight = 2.0f;
    static constexpr float kReviveLockSeconds = 1.0f;
    // Sorting order of the balls' container: drawn above the background, or hidden behind it.
    static constexpr int kShownSortingOrder = 1;
    static constexpr int kHiddenSortingOrder = -5;

    // The ball template of each level (designer-set).
    std::array<engine::Ref<BallItem>, kLevelCount> balls;
    PercentInfo spawnPercent;
    engine::Ref<HintLine> hintLine;
    engine::Ref<LevelDataSave> levelDataSave;
    // Parent of the dropped balls; carries the DrawOrderGroup that shows or hides them.
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> spawnPos;
    std::vector<engine::Ref<BallItem>> items;
    // Balls created in the current game per level (held balls, merge results, restored balls).
    std::array<int, kLevelCount> levels{};

    // Puts spawnPos one unit above the danger line, shows the balls and brings the first held ball.
    void StartGame();
    // Stops the pending held-ball routine and starts a new one: 0.5 s of game time later, when there is no
    // active held ball, SpawnDefaultBall.
    void SpawnBallDelay();
    // A held ball of a level drawn from spawnPercent.
    void SpawnDefaultBall();
    // A held ball of `level`.
    void SpawnBall(int level);
    // A dropped ball of `level` at `pos` (merge results, restored balls), appended to items.
    engine::Ref<BallItem> SpawnBallActive(int level, engine::Vector3 pos);
    // Merges two touching balls of one level (see the class comment for the once-only rule).
    void SpawnNewMergeBall(BallItem& ball1, BallItem& ball2);
    // Replaces `ball1` by a dropped ball one level up at its place, as a merge result (points, pop-in,
    // combo + 1, event 106; no new-ball popup); the old ball dies with the hit effect.
    void SpawnBallAutoLevelUp(BallItem& ball1);

    // The four board boosters ("dropped" = Triggerable; items holds the held ball too;
    // modes/merge/boosters/). Destroy: three passes 0.2 s of game time apart, each removing (with the hit
    // effect) a random dropped ball, one re-draw allowed when the first draw hits an undropped ball; nothing
    // while fewer than two balls are listed.
    void Destroy3BallRandom();
    // Level up: two passes, each choosing the first of up to 7 random draws that is dropped, below level
    // 10 and not chosen yet; every chosen ball then rises one level (SpawnBallAutoLevelUp).
    void IncreaseLevel2Ball();
    // Reroll: every dropped ball moves to a place drawn from the dropped balls' places, each place once.
    void RerollAllBall();
    // Biggest pop: the dropped ball of the highest level (the earliest listed among equals) goes back to
    // the pool, with no effect, points or event.
    void DestroyBiggestBallRandom();
    static constexpr float kDestroyPassSeconds = 0.2f;
    static constexpr int kDestroyPasses = 3;
    static constexpr int kLevelUpPasses = 2;
    static constexpr int kLevelUpDraws = 7;

    // Removes the ball from items (if there) and returns it to the pool; no effect, no flag changes.
    void DespawnBall(BallItem& ball);
    void DespawnCurrentBall();
    // Clears the level counters and returns every ball to the pool, last first.
    void DespawnAllBall();
    // The revive's clearing: locks the game-over check, removes the dropped balls above the clear height
    // (last first, no effect), and unlocks the check a second of real time later.
    void DespawnHalfBall();
    // Freezes every ball and shakes it / gives the balls back their movement (dropped ones their gravity).
    void LockAndVibrationBall();
    void UnLockFreeze();
    // Shows the balls (sorting order 1) and restarts the danger line / hides them behind the background.
    void DisplayAllBall();
    void HideAllBall();
    // Every ball redraws itself in the current style.
    void UpdateBallIcon();
    // The first landed ball whose top is above the danger height (also drives the line's blink), or none.
    engine::Ref<BallItem> IsEndGame();
    std::vector<engine::Ref<BallItem>>& GetAllBall() { return items; }

    // After a drop: once every dropped ball has landed and is at rest, the board snapshot is written again
    // (LevelDataSave::SaveData: only while the board is live; the save database's writer batches it), so a
    // crash loses at most the play since the board last settled. A later drop restarts the wait.
    void SaveWhenSettled();
    // Every dropped ball on the board has landed and moves slower than kSettledSpeed.
    bool IsSettled() const;

protected:
    // The scene unloads or the app quits: the board is saved (while it is live).
    void OnDisable() override;

private:
    engine::Routine SpawnBallAfterDelay();
    engine::Routine SaveAfterSettle();
    engine::Routine UnlockEndGameAfterRevive();
    engine::Routine DestroyRandomBalls();
    // A ball of `level` from its template's pool under the container at `pos`, initialised.
    BallItem* TakeBall(int level, engine::Vector3 pos);
    void SetContainerOrder(int order);

    engine::RoutineHandle pendingSpawn_;
    engine::RoutineHandle pendingSettleSave_;
};
