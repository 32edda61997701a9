// The revive on GamePlayDialog: the answer of the second-chance offer. A yes clears rows 3 to 6 under the
// revive light (by the model's blocks, so a block whose view was lost goes too) and settles the board; a
// no ends the game. One answer per offer.
#include <map>
#include <string>

#include "engine/Log.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/ManagerAudio.h"

namespace BreakMode::UI {

using Manager::ManagerAudio;
using Manager::ManagerLocalData;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

namespace {

constexpr int kReviveRows = 100;  // the light's band of revive rows
constexpr float kSettleDelay = 0.05f;
constexpr float kDanceDelay = 0.5f;

}  // namespace

void GamePlayDialog::RemoveBlockWithBurst(int cell) {
    if (BlockItem* view = GetBlockItemByPosIndex(cell)) {
        if (EffectController* effects = Effects()) effects->ShowClearBlockEff(view, false);
    }
    Blocks::ClearBlockDataByIndex(cell);
    if (GetBlockItemByPosIndex(cell) != nullptr) RemoveBlockItemByIndex(cell, true);
}

void GamePlayDialog::SecondChanceResult(const std::map<std::string, bool>* result) {
    if (!_secondChanceOffered) {
        engine::Log::Warning("GamePlayDialog: a revive's answer came without an open offer; ignored");
        return;
    }
    _secondChanceOffered = false;
    Models::BreakModeValues& k = BreakModeConstant::Get();
    const auto success = result != nullptr ? result->find("success") : std::map<std::string, bool>::const_iterator{};
    if (result == nullptr || success == result->end() || !success->second) {
        k.GameStatusData.videoReward = "fail";
        ShowGameOverEff();
        Player::SaveGameStatusData();
        return;
    }
    ResetClearTipTime();
    Player::UseSecondChance();
    k.GameStatusData.videoReward = "success";
    const auto revive = [this] {
        const Models::BreakModeValues& values = BreakModeConstant::Get();
        for (int row = values.SecondChanceHangStart; row < values.SecondChanceHangStart + values.SecondChanceHangNum;
             ++row) {
            if (row < 0 || row >= Models::kHang) continue;
            for (int column = 0; column < Models::kLie; ++column) {
                const int cell = row * Models::kLie + column;
                const Models::BlockRef block = Blocks::GetBlockDataByIndex(cell);
                if (block != nullptr && block->Length > 0) RemoveBlockWithBurst(cell);
            }
        }
        ManagerAudio::PlaySound("clear_1");
        Blocks::UpdateMap();
        After(kSettleDelay, [this] { Settle(); });
        After(kDanceDelay, [] { MascotController::Request(MascotAnimState::Dance); });
    };
    if (EffectController* effects = Effects()) {
        // The light calls back on the effect controller: the clear stays this board's, and only while it lives.
        ++pendingSteps_;
        effects->ShowSecondChanceClearHangEff(
            [self = engine::Ref<GamePlayDialog>(this), revive] {
                if (self == nullptr) return;
                --self->pendingSteps_;
                revive();
            },
            kReviveRows);
    } else {
        revive();
    }
    if (!k.AFData.video_reward) {
        k.AFData.video_reward = true;
        ManagerLocalData::SetTableData(ManagerLocalData::AF, k.AFData);
    }
    Player::SaveGameStatusData();
}

}  // namespace BreakMode::UI
