// The board boosters' effects, operations of GameSpawner (modes/merge/board/GameSpawner.h).
#include <algorithm>
#include <vector>

#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameSpawner.h"
#include "engine/Random.h"
#include "engine/Waits.h"

namespace {

// Null is accepted, so callers can pass the result of Get() directly. The held ball fails on
// Triggerable, which keeps the boosters off it.
bool IsDropped(const BallItem* ball) {
    return ball != nullptr && ball->Triggerable && ball->Owner().ActiveInHierarchy();
}

}  // namespace

void GameSpawner::SpawnBallAutoLevelUp(BallItem& ball1) {
    if (ball1.Level >= kMaxLevel) return;
    // The new ball's event runs before the old ball dies, so the old one is reached through a ref
    // that can tell whether it still exists.
    const engine::Ref<BallItem> old(&ball1);
    BallItem* risen = SpawnBallActive(ball1.Level + 1, ball1.GetTransform().Position()).Get();
    if (risen != nullptr) {
        risen->OnLevelUp();
        risen->SetCombo(ball1.combo + 1);
        risen->DispatchEvent();
    }
    if (BallItem* still = old.Get()) still->Die(true);
}

void GameSpawner::Destroy3BallRandom() {
    (void)StartRoutine(DestroyRandomBalls(), "Destroy3BallRandom");
}

engine::Routine GameSpawner::DestroyRandomBalls() {
    for (int pass = 0; pass < kDestroyPasses; ++pass) {
        if (items.size() >= 2) {
            // The list is measured anew in each pass because it may change during the wait. With 5
            // entries the index runs from 0 to 4.
            const int count = static_cast<int>(items.size());
            int index = engine::Random::Range(0, count);
            // The second draw may hit an undropped ball too, even the same one; the pass then
            // removes nothing.
            if (!IsDropped(items[static_cast<size_t>(index)].Get())) index = engine::Random::Range(0, count);
            if (BallItem* ball = items[static_cast<size_t>(index)].Get(); IsDropped(ball)) ball->Die(true);
        }
        co_await engine::WaitSeconds{kDestroyPassSeconds};
    }
}

void GameSpawner::IncreaseLevel2Ball() {
    // Choosing comes first and rising second, because SpawnBallAutoLevelUp appends to items and
    // would upset draws or references into that list.
    std::vector<engine::Ref<BallItem>> chosen;
    for (int pass = 0; pass < kLevelUpPasses; ++pass) {
        if (items.empty()) continue;
        for (int draw = 0; draw < kLevelUpDraws; ++draw) {
            const engine::Ref<BallItem>& candidate =
                items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
            const BallItem* ball = candidate.Get();
            if (!IsDropped(ball) || ball->Level >= kMaxLevel) continue;
            // A repeat uses up a draw. With a single suitable ball the second pass runs through
            // its 7 draws and adds nothing.
            if (std::ranges::any_of(chosen, [&](const engine::Ref<BallItem>& c) { return c.Id() == candidate.Id(); }))
                continue;
            chosen.push_back(candidate);
            break;
        }
    }
    for (const engine::Ref<BallItem>& ref : chosen)
        if (BallItem* ball = ref.Get(); IsDropped(ball)) SpawnBallAutoLevelUp(*ball);
}

void GameSpawner::RerollAllBall() {
    // All places are collected before any ball moves, otherwise a later ball could pick up a
    // position that was just assigned.
    std::vector<engine::Vector3> places;
    for (const engine::Ref<BallItem>& ref : items)
        if (const BallItem* ball = ref.Get(); IsDropped(ball)) places.push_back(ball->GetTransform().Position());
    for (const engine::Ref<BallItem>& ref : items) {
        // Stopping here also avoids a draw from an empty range.
        if (places.empty()) break;
        BallItem* ball = ref.Get();
        if (!IsDropped(ball)) continue;
        const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(places.size())));
        ball->GetTransform().SetPosition(places[pick]);
        // A used place is taken out, so three dropped balls draw from 3, then 2, then 1 places. A
        // ball may get its own place back.
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void GameSpawner::DestroyBiggestBallRandom() {
    BallItem* biggest = nullptr;
    for (const engine::Ref<BallItem>& ref : items) {
        BallItem* ball = ref.Get();
        // The strict comparison keeps the earlier ball on a tie: levels 4, 7, 7 pick the second
        // entry. Removal waits until after the loop because DespawnBall erases from items.
        if (IsDropped(ball) && (biggest == nullptr || ball->Level > biggest->Level)) biggest = ball;
    }
    if (biggest != nullptr) DespawnBall(*biggest);
}
