// Turn resolution on the shipped scene: the timeline of a turn, the scoring of a step, combos and
// streaks, the owed row and the refill, and the hand-off of a full board.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/scene/ScoreGroup.h"
#include "engine/ui/Text.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerLocalData;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

class TurnTest : public BreakSceneTest {
protected:
    static std::string ScoreText() {
        const UI::ScoreGroup* score = Board().scoreGroup.Get();
        return score != nullptr && score->textNormal != nullptr ? score->textNormal->GetText() : std::string();
    }
    // The live instance of an effect template under the effect layer, or null.
    static engine::SceneObject* ShownEffect(std::string_view name) {
        engine::SceneObject* layer = Effects().effGroup.Get();
        engine::Transform* found = layer != nullptr ? layer->GetTransform().Find(name) : nullptr;
        return found != nullptr && found->Owner().ActiveSelf() ? &found->Owner() : nullptr;
    }
    // What the score pop-up shows: its digits and signs as text ("104x2").
    static std::string ShownScore() {
        engine::SceneObject* popUp = ShownEffect("ScoreEff(Clone)");
        engine::Transform* row = popUp != nullptr ? popUp->GetTransform().Find("text/numGroup") : nullptr;
        std::string shown;
        for (int i = 0; row != nullptr && i < row->ChildCount(); ++i) {
            const engine::SceneObject& cell = row->Child(i)->Owner();
            const engine::Image* image = cell.GetComponent<engine::Image>();
            if (!cell.ActiveSelf() || image == nullptr || image->GetSprite() == nullptr) continue;
            shown += image->GetSprite()->name.front();
        }
        return shown;
    }
    // Moves the block at `cell` by `columns` as a drag that landed there would.
    static void Slide(int cell, int columns) {
        UI::BlockItem* view = View(cell);
        ASSERT_NE(view, nullptr) << "no block at " << cell;
        view->GetTransform().SetLocalPosition(Blocks::GetLocalPosByPosIndex(cell + columns));
        Board().MoveEnd(Models::MoveData{columns, 0, cell}, "", false, true);
    }
};

// A move completes row 0 (c slides into its gap); d and e fall after the clear without completing a row;
// the owed row rises and the board stands at its target: the steps come when the turn's waits say.
TEST_F(TurnTest, AMoveRunsTheTimelineOfItsTurn) {
    Saved({{
        "eeee....",
        "dddd.c..",
        "aaaabbb.",
    }});
    Enter();
    const engine::Ref<UI::BlockItem> a(View(0));
    const engine::Ref<UI::BlockItem> d(View(8));
    struct Mark {
        const char* what;
        double expected;
        std::function<bool()> reached;
        std::optional<double> at = {};
    };
    std::vector<Mark> marks;
    marks.push_back({"the move is taken", 0.0, [] { return Played("userMove").has_value(); }});
    marks.push_back({"the row's views fade", 0.42, [a] {
                         const UI::BlockItem* view = a.Get();
                         const engine::CanvasGroup* group = view ? view->GetComponent<engine::CanvasGroup>() : nullptr;
                         return group == nullptr || group->Alpha() < 1.0f;
                     }});
    marks.push_back({"the clear sounds", 0.42, [] { return Played("clear_1").has_value(); }});
    marks.push_back({"the blocks above fall", 0.44, [d] {
                         const UI::BlockItem* view = d.Get();
                         return view != nullptr && view->GetTransform().LocalPosition().y < -580.0f + 116.0f - 0.5f;
                     }});
    marks.push_back({"the owed row rises", 0.71, [] { return Played("blockUp").has_value(); }});
    marks.push_back({"the score shows", 0.92, [] { return ScoreText() == "8"; }});
    marks.push_back({"input is free", 0.94 + kDisplayFrame, [] { return Player::Get().UserCanMove; }});
    const double t0 = Now();
    Slide(13, 2);
    EXPECT_FALSE(Player::Get().UserCanMove);
    for (int frame = 0; frame < 1200; ++frame) {
        for (Mark& mark : marks)
            if (!mark.at && mark.reached()) mark.at = Now() - t0;
        Step(1, kFine);
    }
    for (const Mark& mark : marks) {
        ASSERT_TRUE(mark.at.has_value()) << mark.what << " never happened";
        EXPECT_NEAR(*mark.at, mark.expected, kDisplayFrame) << mark.what;
    }
    // d and e fell a row; the owed row rose under them.
    EXPECT_EQ(Rows(3)[0], "####....");
    EXPECT_EQ(Rows(3)[1], "####....");
    EXPECT_EQ(Player::GetCurScore(), 8);
    EXPECT_EQ(Blocks::GetHangNum(), 3);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.SlideNumber, 1);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.RemoveNumber, 1);
    EXPECT_EQ(Board().StepScore(), 1);
    EXPECT_EQ(Board().ClearCombo(), -1);
    // Saved at the turn's end.
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::BLOCKS_DATA),
              Models::BoardText::Write(Blocks::GetBlocksData()));
}

// Two rows clear in one step, the first of the turn, at a unit score of 4 (a score from 80 to 499): the
// lower row (bronze 2, plain 3, plain 3) scores 16 + 12 + 12 = 40, the upper one (two plain 4, one of them
// frozen) (16 + 16) x 2 = 64. The pop-up shows 104 and the frozen block's doubling; 208 is added.
TEST_F(TurnTest, TwoRowsOfOneStepScoreAsTheWorkedExample) {
    Saved({{
              "aaaaBBBB",
              "ccdddeee",
          }},
          100, true, {{0, Models::Special::Bronze}});
    BreakScene::Register();
    ASSERT_TRUE(engine::Scenes::Load(BreakScene::kSceneName));
    ASSERT_TRUE(Until([] { return Player::GetCurScore() != 100; }, 5.0));
    EXPECT_EQ(Player::GetCurScore(), 100 + 208);
    EXPECT_EQ(Board().ClearCombo(), 1);
    EXPECT_TRUE(Played("clear_1").has_value());
    EXPECT_TRUE(Played("effectGood").has_value()) << "the combo of 1 is praised";
    EXPECT_FALSE(Played("clear_2").has_value());
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.RemoveFrozen, 1);
    // The frozen block stayed, its layer broken; the other blocks of both rows went.
    const Models::BlockRef frozen = Blocks::GetBlockDataByIndex(12);
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->Length, 4);
    EXPECT_EQ(frozen->Ice, Models::kIceBroken);
    EXPECT_TRUE(Blocks::IsEmpty(8));
    ASSERT_TRUE(Until([] { return !ShownScore().empty(); }, 1.0));
    EXPECT_EQ(ShownScore(), "104x2");
}

// A plain clear whose fall fills another row: the second step adds to the turn's combo, sounds the second
// clear and scores its row from the lowest power again.
TEST_F(TurnTest, AChainCountsTheComboAcrossItsSteps) {
    Saved({{
        "nnn.m..w",
        "yyy.zzzz",
        "aaaabbb.",
    }});
    Enter();
    Slide(20, -1);
    ASSERT_TRUE(Until([] { return Played("clear_2").has_value(); }, 3.0));
    EXPECT_TRUE(Played("clear_1").has_value());
    EXPECT_EQ(Player::GetCurScore(), 8 + 8);
    EXPECT_EQ(Board().ClearCombo(), 1);
    EXPECT_TRUE(Played("effectGood").has_value());
    Settled();
    const Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    EXPECT_EQ(status.RemoveNumber, 2);
    EXPECT_EQ(status.ComboNumber, 1);
    EXPECT_EQ(status.HighComboNumber, 1);
    EXPECT_EQ(status.clearTypeA, 1) << "the moved block fell a row into the row it cleared";
    EXPECT_EQ(status.clearTypeC, 0) << "its own row was the one cleared";
    EXPECT_EQ(Board().StepScore(), 1);
    EXPECT_EQ(status.StepScore, 1);
    EXPECT_EQ(Board().ClearCombo(), -1);
    EXPECT_EQ(Board().ClearComboSound(), -1);

    // A turn that clears nothing ends the scoring streak; the record of the longest stays.
    const int row = Blocks::GetHangNum() - 1;
    int head = -1;
    for (int cell = row * Models::kLie; cell < (row + 1) * Models::kLie && head < 0; ++cell)
        if (Blocks::HaveBlock(cell) && Blocks::GetEdgeIndex(*Blocks::GetBlockDataByIndex(cell))[1] > cell % 8) head = cell;
    ASSERT_GE(head, 0) << "no block of the top row can slide right";
    Slide(head, 1);
    Settled();
    EXPECT_EQ(Board().StepScore(), 0);
    EXPECT_EQ(status.StepScore, 1);
}

// A move that clears nothing: the owed row rises at once when nothing fell, the next entry comes 0.23 s
// later, and refill rows follow while the board holds fewer rows than the score allows.
TEST_F(TurnTest, AMoveThatClearsNothingRaisesTheOwedRowAndASettleRefills) {
    Saved({{"aa......"}}, 80);  // 80 points: the board is refilled up to 3 rows
    Enter();
    ASSERT_EQ(Blocks::GetHangNum(), 3) << "the resume's settle refilled the board";
    engine::AudioSystem::Get().ClearRecords();
    const int top = (Blocks::GetHangNum() - 1) * Models::kLie;
    const double t0 = Now();
    // Any block that can slide without leaving its support: the stored row, now at the top.
    Slide(top, 2);
    const std::optional<double> rise = Played("blockUp");
    ASSERT_TRUE(rise.has_value());
    EXPECT_NEAR(*rise - t0, 0.0, kDisplayFrame) << "nothing fell: the owed row rises in the move's own entry";
    Settled();
    EXPECT_EQ(TimesPlayed("blockUp"), 1) << "four rows stand: no refill";
    EXPECT_EQ(Blocks::GetHangNum(), 4);
    EXPECT_FALSE(Played("clear_1").has_value());
    EXPECT_EQ(Board().StepScore(), 0);
}

// Nine rows and a move that clears nothing: the owed row makes ten, the board is stored as it stands and
// handed over; without a revive offer in the scene the game ends and a new one starts, the best kept.
TEST_F(TurnTest, ATenthRowHandsTheBoardOver) {
    // Blocks of four only: a risen row (whose gaps are three at most) lets none of them fall, and the
    // bottom row offers no block a helping row could be made for.
    std::vector<std::string> nine(9, "aaaa....");
    Saved(nine, 300);
    Enter();
    ASSERT_EQ(Blocks::GetHangNum(), 9);
    EXPECT_TRUE(Effects().IsShowingDeadWarning());
    Slide(8 * Models::kLie, 1);
    ASSERT_TRUE(Until([] { return Played("game_over").has_value(); }, 2.0));
    const Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    EXPECT_TRUE(status.continueShould);
    EXPECT_TRUE(status.videoReady);
    EXPECT_FALSE(Player::Get().UserCanMove);
    const std::optional<Models::BlocksArray> stored = Blocks::LoadBlocksData();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)[73]->Length, 4) << "the stored board holds its tenth row, the moved block in it";
    EXPECT_TRUE(Played("gameOver").has_value());
    // The grey-out and 1.8 s later the end of the game: a new one, the best score stored.
    ASSERT_TRUE(Until([] { return Player::GetCurScore() == 0; }, 3.0));
    EXPECT_GE(Player::GetBestScore(), 300);
    const double ended = Now();
    Settled();
    EXPECT_GT(Now() - ended, 1.3) << "the new game began with its start animation";
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.SlideNumber, 0);
    EXPECT_EQ(Blocks::GetHangNum(), 2) << "two rows rose for the new game";
}

}  // namespace
}  // namespace BreakMode::test
