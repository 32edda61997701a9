// The features the shipped switches keep off: a scripted game shows none of their views; the gold
// countdown's end does nothing unless switched on; a stored count of turns without rising rows still
// counts down.
#include <gtest/gtest.h>

#include <functional>

#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/effects/AchievementTips.h"
#include "modes/blocks/effects/SpecialEffGoldCountDown.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/TableJson.h"
#include "data/prefs/CoinBalance.h"
#include "modes/blocks/board/SecondChanceDialog.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerDialog;
using Manager::ManagerLocalData;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

bool AnyUnder(const engine::Transform& t, const std::function<bool(const engine::SceneObject&)>& found) {
    if (found(t.Owner())) return true;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (AnyUnder(*t.Child(i), found)) return true;
    return false;
}

class SwitchedOffTest : public BreakSceneTest {
protected:
    // Slides the first block with a free cell beside it one column that way; false when none can move.
    static bool Move() {
        for (const engine::Ref<UI::BlockItem>& item : Board().GetBlockItems()) {
            const UI::BlockItem* view = item.Get();
            if (view == nullptr || Blocks::IsIce(view->GetPosIndex())) continue;
            const int head = view->GetPosIndex();
            const int right = head + view->GetLength();
            int columns = 0;
            if (right % Models::kLie != 0 && Blocks::IsEmpty(right)) columns = 1;
            else if (head % Models::kLie != 0 && Blocks::IsEmpty(head - 1)) columns = -1;
            if (columns == 0) continue;
            item->GetTransform().SetLocalPosition(Blocks::GetLocalPosByPosIndex(head + columns));
            Board().MoveEnd(Models::MoveData{columns, 0, head}, "", false, true);
            return true;
        }
        return false;
    }
    // What a switched-off feature would show, if anything shows now.
    static std::string SwitchedOffShown() {
        if (Effects().IsB421EffShowing()) return "the offer bubble";
        for (const char* dialog : {"B43221Dialog", "SpecialGoldDialog", "RateDialog"})
            if (ManagerDialog::IsExistDialog(dialog) != nullptr) return dialog;
        if (Board().IsSpecialGoldEffNoNewBlocks()) return "the no-new-rows countdown";
        const UI::AchievementTips& tips = *BreakModeConstant::Get().AchievementScript;
        if (!tips.Queue().empty() || tips.ShowingBoard() != nullptr) return "a feat toast";
        if (AnyUnder(Board().GetTransform(), [](const engine::SceneObject& o) {
                return o.ActiveInHierarchy() && o.GetComponent<UI::SpecialEffGoldCountDown>() != nullptr;
            }))
            return "a gold countdown badge";
        return {};
    }
};

TEST_F(SwitchedOffTest, AScriptedGameWithTheShippedSwitchesShowsNoneOfTheirViews) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    Saved({{
        "aab.cc..",
        "ddd.eeff",
        "gg.hhhh.",
    }});
    Enter();
    EXPECT_FALSE(k.B421Switch);
    EXPECT_FALSE(k.B43221Switch);
    EXPECT_FALSE(k.PropSwitch);
    EXPECT_FALSE(k.SpecialGoldCountDownSwitch);
    EXPECT_FALSE(k.SpecialGoldAdClear);
    EXPECT_FALSE(k.AchievementSwitch);
    int turns = 0;
    for (int frame = 0; frame < 60 * 600 && turns < 60; ++frame) {
        const std::string shown = SwitchedOffShown();
        ASSERT_TRUE(shown.empty()) << shown << " after " << turns << " turns";
        // An overflow brings the revive offer: revived for coins, the game goes on.
        const engine::Ref<engine::SceneObject> offer = ManagerDialog::IsExistDialog(UI::SecondChanceDialog::kName);
        if (UI::SecondChanceDialog* dialog = offer != nullptr ? offer->GetComponent<UI::SecondChanceDialog>() : nullptr) {
            (void)CoinBalance::Add(2000 - CoinBalance::Balance());
            dialog->ReviveByCoin();
        } else if (Player::Get().UserCanMove && !Board().IsResolving()) {
            if (!Move()) break;
            ++turns;
        }
        Step(1, kDisplayFrame);
    }
    EXPECT_GE(turns, 20) << "the game was played";
}

// The countdown's end turns the lowest gold block plain only behind its switch and while the player may move.
TEST_F(SwitchedOffTest, TheGoldCountdownsEndDoesNothingUnlessSwitchedOn) {
    Saved({{"aa..bbb."}}, 0, true, {{0, Models::Special::Gold}});
    Enter();
    const auto golds = [] {
        int n = 0;
        for (int cell = 0; cell < Models::kCells; ++cell) {
            const Models::BlockRef block = Blocks::GetBlockDataByIndex(cell);
            n += block != nullptr && block->Pos == cell && block->Special == static_cast<int>(Models::Special::Gold) ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(golds(), 1);
    Board().SpecialGoldEffCountDownEnd(true);
    EXPECT_EQ(golds(), 1) << "switched off";

    BreakModeConstant::Get().SpecialGoldCountDownSwitch = true;
    Board().SpecialGoldEffCountDownEnd(false);
    EXPECT_EQ(golds(), 1) << "a turn end";
    Player::Get().UserCanMove = false;
    Board().SpecialGoldEffCountDownEnd(true);
    EXPECT_EQ(golds(), 1) << "mid-turn";
    Player::Get().UserCanMove = true;
    Board().SpecialGoldEffCountDownEnd(true);
    EXPECT_EQ(golds(), 0);
    for (const engine::Ref<UI::BlockItem>& item : Board().GetBlockItems()) {
        if (item != nullptr) {
            EXPECT_EQ(item->GetSpecial(), 0) << "the views are rebuilt from the model";
        }
    }
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::BLOCKS_DATA).find(",3,"), std::string::npos);
}

// A record stored by an earlier build with turns left without rising rows: the count still runs down one
// a turn, and no row rises until it is spent.
TEST_F(SwitchedOffTest, AStoredCountOfTurnsWithoutNewRowsStillCountsDown) {
    Manager::GameStatus stored;
    stored.DWAD_REMAINING_STEP = 2;
    ManagerLocalData::SetTableData(ManagerLocalData::GAME_STATUS, stored);
    Saved({{
        "aab.cc..",
        "ddd.eeff",
    }});
    Enter();
    const int left = BreakModeConstant::Get().GameStatusData.DWAD_REMAINING_STEP;
    ASSERT_GT(left, 0);
    for (int expected = left - 1; expected >= 0; --expected) {
        const int rows = Blocks::GetHangNum();
        ASSERT_TRUE(Move());
        Settled();
        EXPECT_EQ(BreakModeConstant::Get().GameStatusData.DWAD_REMAINING_STEP, expected);
        if (expected > 0) {
            EXPECT_LE(Blocks::GetHangNum(), rows) << "no row rose";
        }
    }
}

}  // namespace
}  // namespace BreakMode::test
