/*
 * Keeps the list of balls on the board and carries out what happens to them. New balls pass
 * through TakeBall, which draws one from the pool and initialises it; SpawnBall then hands it to
 * GameInput as the held ball, while SpawnBallActive drops it at once. Contacts lead to
 * SpawnNewMergeBall, which replaces two balls by one of the next level. IsEndGame scans the same
 * list for the game manager and switches the danger line's blink on the way. Two stored routine
 * handles let a newer spawn or save request replace the one still waiting.
 */
#include "modes/merge/board/GameSpawner.h"

#include <algorithm>

#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameInput.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/HintLine.h"
#include "modes/merge/data/LevelDataSave.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/visuals/GameEffect.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/DrawOrderGroup.h"
#include "framework/qv/PoolExtensions.h"
#include "services/audio/SoundManager.h"

namespace {

// The first popup-worthy levels: the first ball of level 7, 8 or 9 in a game opens the new-ball popup.
constexpr int kFirstNewBallMergeLevel = 6;
constexpr int kLastNewBallMergeLevel = 8;

GameManager* Manager() {
    return GameManager::TryInstance();
}

// World heights are compared strictly, so at equal heights the answer is false and a merge treats
// its second ball as the lower one.
bool IsLower(const BallItem& a, const BallItem& b) {
    return a.GetTransform().Position().y < b.GetTransform().Position().y;
}

}  // namespace

void GameSpawner::StartGame() {
    // Without a live line the height counts as 0. A line at 5.2 puts the spawn point at 6.2, and
    // SpawnBall reads that point later, when the delay has passed.
    const float lineHeight = hintLine.IsAlive() ? hintLine->Height() : 0.0f;
    if (engine::SceneObject* point = spawnPos.Get())
        point->GetTransform().SetPosition({0.0f, lineHeight + 1.0f, 0.0f});
    DisplayAllBall();
    SpawnBallDelay();
}

void GameSpawner::SpawnBallDelay() {
    // Dropping the older wait keeps two quick requests from each bringing a ball.
    StopRoutine(pendingSpawn_);
    pendingSpawn_ = StartRoutine(SpawnBallAfterDelay(), "SpawnBallDelay");
}

engine::Routine GameSpawner::SpawnBallAfterDelay() {
    // This wait runs in game time, so a time scale of 0 holds it back. The held ball is looked up
    // after it, so one that appeared meanwhile is kept and no second one is made.
    co_await engine::WaitSeconds{kSpawnDelaySeconds};
    const GameManager* manager = Manager();
    const BallItem* held =
        manager != nullptr && manager->input.IsAlive() ? manager->input->CurrentBall() : nullptr;
    if (held == nullptr || !held->Owner().ActiveInHierarchy()) SpawnDefaultBall();
}

void GameSpawner::SaveWhenSettled() {
    StopRoutine(pendingSettleSave_);
    pendingSettleSave_ = StartRoutine(SaveAfterSettle(), "SaveWhenSettled");
}

engine::Routine GameSpawner::SaveAfterSettle() {
    co_await engine::WaitUntil([this] { return IsSettled(); });
    if (LevelDataSave* snapshot = levelDataSave.Get()) snapshot->SaveData();
}

bool GameSpawner::IsSettled() const {
    for (const engine::Ref<BallItem>& ref : items) {
        const BallItem* ball = ref.Get();
        // The held ball is not Triggerable and must not hold up the save. With no dropped balls at
        // all the loop finds nothing to object to and the board counts as settled.
        if (ball == nullptr || !ball->Triggerable || !ball->Owner().ActiveInHierarchy()) continue;
        if (!ball->Hit) return false;
        if (const engine::PhysicsBody* body = ball->Body(); body != nullptr && body->Velocity().Magnitude() >= kSettledSpeed)
            return false;
    }
    return true;
}

void GameSpawner::SpawnDefaultBall() {
    // The drawn index is forced into the template range: -1 would become 0 and 12 would become 10.
    SpawnBall(std::clamp(spawnPercent.GetRandomIndex(), 0, kMaxLevel));
}

void GameSpawner::SpawnBall(int level) {
    const engine::Vector3 at = spawnPos.IsAlive() ? spawnPos->GetTransform().Position() : engine::Vector3();
    BallItem* ball = TakeBall(level, at);
    if (ball == nullptr) return;
    if (GameManager* manager = Manager(); manager != nullptr && manager->input.IsAlive())
        manager->input->SetCurrentBall(ball);
    items.emplace_back(ball);
}

engine::Ref<BallItem> GameSpawner::SpawnBallActive(int level, engine::Vector3 pos) {
    BallItem* ball = TakeBall(level, pos);
    if (ball == nullptr) return {};
    ball->Active();
    items.emplace_back(ball);
    return engine::Ref<BallItem>(ball);
}

BallItem* GameSpawner::TakeBall(int level, engine::Vector3 pos) {
    // The range test comes first because a negative level cast to size_t would become a huge
    // index. A level without a live template is refused in the same way, and callers get null.
    if (level < 0 || level > kMaxLevel || !balls[static_cast<size_t>(level)].IsAlive()) {
        engine::Log::Error(engine::Concat({"GameSpawner: no ball template of level ", std::to_string(level)}),
                           this);
        return nullptr;
    }
    levels[static_cast<size_t>(level)] += 1;
    BallItem* ball = Qv::PoolExtensions::Spawn(balls[static_cast<size_t>(level)], container, pos).Get();
    if (ball == nullptr) return nullptr;
    ball->Initialize(level);
    return ball;
}

void GameSpawner::SpawnNewMergeBall(BallItem& ball1, BallItem& ball2) {
    // Both contact partners may report the same touch, so a pair that has already merged must be
    // turned away here.
    if (!ball1.Owner().ActiveInHierarchy() || !ball2.Owner().ActiveInHierarchy() || !ball1.Triggerable ||
        !ball2.Triggerable)
        return;
    BallItem& lower = IsLower(ball1, ball2) ? ball1 : ball2;
    const int level = ball1.Level;
    // Level 10 is the last template, so next would be 11, one past the end of levels. This test
    // keeps next at 10 or below.
    if (level >= kMaxLevel) {
        lower.Die(false);
        return;
    }
    const int next = level + 1;
    levels[static_cast<size_t>(next)] += 1;
    if (level >= kFirstNewBallMergeLevel && level <= kLastNewBallMergeLevel &&
        levels[static_cast<size_t>(next)] == 1 && HUD::Initialized())
        HUD::Instance()->OpenNewBallPopup(next);
    // Copied before the old balls die, since the new ball and the hit effect both need the place.
    // The new ball takes the lower ball's position.
    const engine::Vector3 place = lower.GetTransform().Position();
    BallItem* merged = SpawnBallActive(next, place).Get();
    // The longer chain carries on: combos 2 and 0 give 3.
    const int combo = std::max(ball1.combo, ball2.combo) + 1;
    if (merged != nullptr) {
        merged->OnLevelUp();
        merged->SetCombo(combo);
        merged->DispatchEvent();
    }
    ball1.Die(false);
    ball2.Die(false);
    GameManager* manager = Manager();
    if (manager != nullptr && manager->IsPlaying) {
        if (manager->effect.IsAlive()) manager->effect->SpawnHitEffect(place.XY());
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayMergeSound();
            sound->PlayVibrate();
        }
    }
}

void GameSpawner::DespawnBall(BallItem& ball) {
    const engine::ObjectId id = ball.Id();
    // Removal goes by id, so a ball that is not listed is still recycled below.
    std::erase_if(items, [id](const engine::Ref<BallItem>& item) { return item.Id() == id; });
    Qv::PoolExtensions::Recycle(engine::Ref<engine::SceneObject>(&ball.Owner()));
}

void GameSpawner::DespawnCurrentBall() {
    GameManager* manager = Manager();
    if (manager == nullptr || !manager->input.IsAlive()) return;
    if (BallItem* held = manager->input->CurrentBall()) DespawnBall(*held);
}

void GameSpawner::DespawnAllBall() {
    levels.fill(0);
    while (!items.empty()) {
        // The ref is copied before pop_back destroys the list entry.
        const engine::Ref<BallItem> last = items.back();
        items.pop_back();
        if (BallItem* ball = last.Get())
            Qv::PoolExtensions::Recycle(engine::Ref<engine::SceneObject>(&ball->Owner()));
    }
}

void GameSpawner::DespawnHalfBall() {
    // The lock goes on before any ball is removed. A confirmation that comes due while it holds
    // finds isLockEndGame set and ends nothing.
    if (GameManager* manager = Manager()) manager->LockEndGame(true);
    // Testing i before the decrement lets the unsigned index reach 0 without wrapping round, and
    // an empty list is skipped.
    for (size_t i = items.size(); i-- > 0;) {
        if (i >= items.size()) continue;  // an earlier removal shortened the list
        BallItem* ball = items[i].Get();
        if (ball != nullptr && ball->Triggerable && ball->PositionTop() > kReviveClearHeight)
            ball->Die(false);
    }
    // A second revive within the second stops the older unlock, so the lock lasts the full time
    // from the latest one.
    StopRoutines("UnlockEndGame");
    (void)StartRoutine(UnlockEndGameAfterRevive(), "UnlockEndGame");
}

engine::Routine GameSpawner::UnlockEndGameAfterRevive() {
    co_await engine::WaitRealSeconds{kReviveLockSeconds};
    if (GameManager* manager = Manager()) manager->LockEndGame(false);
}

void GameSpawner::LockAndVibrationBall() {
    for (const engine::Ref<BallItem>& item : items)
        if (BallItem* ball = item.Get()) ball->LockAndVibration();
}

void GameSpawner::UnLockFreeze() {
    for (const engine::Ref<BallItem>& item : items)
        if (BallItem* ball = item.Get()) ball->UnlockFreezeBall();
}

void GameSpawner::SetContainerOrder(int order) {
    if (engine::SceneObject* parent = container.Get()) {
        if (engine::DrawOrderGroup* group = parent->GetComponent<engine::DrawOrderGroup>())
            group->SetSortingOrder(order);
    }
}

void GameSpawner::DisplayAllBall() {
    SetContainerOrder(kShownSortingOrder);
    if (HintLine* line = hintLine.Get()) line->StartGame();
}

void GameSpawner::HideAllBall() {
    // Only the drawing order changes: the balls stay active and listed, which lets DisplayAllBall
    // bring them back. The line itself is switched off and comes back through HintLine::StartGame.
    SetContainerOrder(kHiddenSortingOrder);
    if (HintLine* line = hintLine.Get()) line->Owner().SetActive(false);
}

void GameSpawner::UpdateBallIcon() {
    for (const engine::Ref<BallItem>& item : items)
        if (BallItem* ball = item.Get()) ball->UpdateIcon();
}

engine::Ref<BallItem> GameSpawner::IsEndGame() {
    GameManager* manager = Manager();
    if (manager == nullptr) return {};
    // Reading the tops changes neither the heights nor the blink, so the walk first finds the first ball
    // above the line, whether one up to it is above half the line and the last landed top, and the blink
    // follows after. The heights' comparisons choose values instead of branching: which balls are above
    // half the line changes from ball to ball, and a branch on it is mispredicted half of the time.
    const float warningHeight = manager->WarningPos;
    const float dangerHeight = manager->MaxPos;
    float lastTop = 0.0f;
    bool warned = false;
    engine::Ref<BallItem> out;
    for (const engine::Ref<BallItem>& item : items) {
        const BallItem* ball = item.Get();
        if (ball == nullptr) continue;
        const float top = ball->PositionTop();
        // A top of 0 or less keeps the earlier value, so tops of 2.4, 0 and 0.7 leave lastTop at
        // 0.7.
        lastTop = top > 0.0f ? top : lastTop;
        warned |= top > warningHeight;
        // The walk stops at the first ball above the danger height. With heights 3.0 and 6.15,
        // tops of 3.5 and 6.3 set warned at the first ball and return the second.
        if (top > dangerHeight) {
            out = item;
            break;
        }
    }
    HintLine* line = warned || lastTop > 1.0f ? hintLine.Get() : nullptr;
    if (warned) {
        if (line != nullptr) line->TurnEffect(true);
    } else if (lastTop > 1.0f && line != nullptr) {
        // The blink goes off only when the last positive top is above 1. With nothing warned and
        // lastTop at 0.7 neither branch runs, and the line stays as it was.
        line->TurnEffect(false);
    }
    return out;
}

void GameSpawner::OnDisable() {
    // The list is passed along directly, without waiting for the balls to settle.
    if (LevelDataSave* snapshot = levelDataSave.Get()) snapshot->ForceSave(items);
}
