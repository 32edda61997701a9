// The two booster timelines on GamePlayDialog. Input is locked from the start (UserCanMove false) until
// the settle's turn end unlocks it, so no drag can begin between a timeline and its settle. The bar asks
// HasClearTarget / HasSplitTarget before anything is paid, so a booster that would do nothing costs
// nothing.
#include <vector>

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "framework/qv/PoolExtensions.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/Delay.h"
#include "modes/blocks/scene/ManagerAudio.h"

namespace BreakMode::UI {

using Manager::ManagerAudio;
using Models::Blocks;
using Models::Player;

namespace {

constexpr int kClearCount = 3;
constexpr float kClearStartWait = 0.3f;
constexpr float kClearInterval = 0.1f;
constexpr float kSettleDelay = 0.05f;
constexpr float kEffectLife = 1.0f;
constexpr float kSplitEffectOffset = 1.0f;  // world units to the right of a cut block

// Head cells of the model's blocks that pass `test`, lowest cell first.
template <class Test>
std::vector<int> Heads(Test test) {
    std::vector<int> heads;
    for (int cell = 0; cell < Models::kCells; ++cell) {
        const Models::BlockRef block = Blocks::GetBlockDataByIndex(cell);
        if (block != nullptr && block->Length > 0 && test(*block)) heads.push_back(cell);
    }
    return heads;
}

bool Plain(const Models::BlockData& block) {
    return block.Special == 0;
}

}  // namespace

bool GamePlayDialog::HasClearTarget() {
    return !Heads(Plain).empty();
}

bool GamePlayDialog::HasSplitTarget() {
    return !Heads([](const Models::BlockData& b) { return Plain(b) && (b.Length == 4 || b.Length == 3); }).empty();
}

void GamePlayDialog::SpawnBoosterEffect(const engine::Ref<engine::SceneObject>& effect, int cell, float offsetX) {
    const BlockItem* view = GetBlockItemByPosIndex(cell);
    const EffectController* effects = Effects();
    if (effect == nullptr || view == nullptr || effects == nullptr || effects->effGroup == nullptr) return;
    engine::Vector3 at = view->GetTransform().Position();
    at.x += offsetX;
    const engine::Ref<engine::SceneObject> spawned = Qv::PoolExtensions::Spawn(effect, effects->effGroup, true);
    if (spawned == nullptr) return;
    spawned->GetTransform().SetPosition(at);
    (void)StartRoutine(Other::Delay::Run([spawned] { Qv::PoolExtensions::Recycle(spawned); }, kEffectLife),
                       "BoosterEffect");
}

void GamePlayDialog::ClearRandomBlock(const engine::Ref<engine::SceneObject>& effect) {
    Player::Get().UserCanMove = false;
    _boosterRunning = true;
    ++pendingSteps_;
    (void)StartRoutine(ClearRandomBlockTimeline(effect), "Turn");
}

engine::Routine GamePlayDialog::ClearRandomBlockTimeline(engine::Ref<engine::SceneObject> effect) {
    co_await engine::WaitSeconds{kClearStartWait};
    std::vector<int> candidates = Heads(Plain);
    const auto remove = [this, &effect](int cell) {
        SpawnBoosterEffect(effect, cell, 0.0f);
        RemoveBlockWithBurst(cell);
        ManagerAudio::PlaySound("clear_1");
    };
    if (static_cast<int>(candidates.size()) > kClearCount) {
        for (int i = 0; i < kClearCount; ++i) {
            const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
            remove(candidates[static_cast<size_t>(pick)]);
            candidates.erase(candidates.begin() + pick);
            co_await engine::WaitSeconds{kClearInterval};
        }
    } else {
        for (const int cell : candidates) {
            remove(cell);
            co_await engine::NextFrame{};
        }
    }
    Blocks::UpdateMap();
    --pendingSteps_;
    _boosterRunning = false;
    After(kSettleDelay, [this] { Settle(); });
    Player::SaveGameStatusData();
}

void GamePlayDialog::SeperateBlock(const engine::Ref<engine::SceneObject>& effect) {
    Player::Get().UserCanMove = false;
    std::vector<int> clearBlocks;
    Models::BlockRow newBlocks;
    std::vector<std::vector<int>> edgeToNew;
    Blocks::SplitB421(clearBlocks, newBlocks, edgeToNew);
    if (clearBlocks.empty()) {
        // Nothing to cut (the bar checks first, so this is a board that changed under it): input back.
        Player::Get().UserCanMove = true;
        return;
    }
    for (const int cell : clearBlocks) {
        if (GetBlockItemByPosIndex(cell) == nullptr) continue;
        SpawnBoosterEffect(effect, cell, kSplitEffectOffset);
        RemoveBlockItemByIndex(cell, false);
    }
    for (const Models::BlockRef& record : newBlocks) (void)CreateBlockItem(record, false);
    Blocks::UpdateMap();
    After(kSettleDelay, [this] { Settle(); });
    Player::SaveGameStatusData();
}

}  // namespace BreakMode::UI
