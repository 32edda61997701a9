// The frame of a game: the first entry's tutorial board after the start animation, the resume of a
// saved board, restart, the per-frame clocks and the pause handler.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "runtime/Clock.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerLocalData;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

class LifecycleTest : public BreakSceneTest {
protected:
    void TearDown() override {
        runtime::Clock::ResetSource();
        BreakSceneTest::TearDown();
    }
    static void Load() {
        BreakScene::Register();
        ASSERT_TRUE(engine::Scenes::Load(BreakScene::kSceneName));
    }
};

// A fresh install: the board's background and the preview wait for the start animation, the tutorial's
// first two rows rise 0.21 s apart once it ends (1.3 s), then the board settles.
TEST_F(LifecycleTest, TheFirstEntryRaisesTheTutorialsRowsAfterTheStartAnimation) {
    Load();
    Step(1, kFine);
    EXPECT_TRUE(Player::IsInGuide());
    EXPECT_FALSE(Effects().blockGroupBg->ActiveSelf());
    EXPECT_EQ(Effects().LiveStartTiles(), 80);
    EXPECT_FALSE(Player::Get().UserCanMove);
    const double t0 = Now() - kFine;
    ASSERT_TRUE(Until([] { return Played("blockUp").has_value(); }, 2.0));
    EXPECT_NEAR(*Played("blockUp") - t0, 1.3, kDisplayFrame);
    EXPECT_TRUE(Effects().blockGroupBg->ActiveSelf());
    EXPECT_TRUE(Effects().readyGroup->ActiveSelf());
    EXPECT_EQ(Effects().LiveStartTiles(), 0);
    ASSERT_TRUE(Until([] { return TimesPlayed("blockUp") == 2; }, 1.0));
    EXPECT_NEAR(engine::AudioSystem::Get().Records().back().unscaledTime - t0, 1.51, kDisplayFrame);
    Settled();
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"##.###..", "#####..."}));
    EXPECT_EQ(Player::GetCurScore(), 0);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.InningTime > 0.0f, true);
    EXPECT_EQ(Board().ReadyBlocksData().size(), 2u);
}

// A saved board comes back as it was, with three new rows queued; the score and the game's record go on.
TEST_F(LifecycleTest, ASavedBoardIsResumedWithItsScoreAndRecord) {
    Saved({{
              "..bb..c.",
              "ddddeee.",
          }},
          250);
    Manager::GameStatus status;
    status.SlideNumber = 12;
    status.RemoveNumber = 3;
    ManagerLocalData::SetTableData(ManagerLocalData::GAME_STATUS, status);
    Enter();
    // Back as stored, raised by the refill row that 250 points ask for (three rows).
    ASSERT_EQ(Blocks::GetHangNum(), 3);
    EXPECT_EQ(Rows(3)[0], "..##..#.");
    EXPECT_EQ(Rows(3)[1], "#######.");
    EXPECT_EQ(Player::GetCurScore(), 250);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.SlideNumber, 12);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.RemoveNumber, 3);
    EXPECT_GE(Board().ReadyBlocksData().size(), 3u);
    EXPECT_EQ(Board().GetUnitBlockScore(), 4) << "the unit follows the score";
}

TEST_F(LifecycleTest, ASavedBoardIsNotUsedWhileTheTutorialRuns) {
    Saved({{"ddddeee."}}, 0, /*tutorialDone=*/false);
    ManagerLocalData::SetTableData(ManagerLocalData::GUIDE, Manager::GuideData{1, false});
    Enter();
    EXPECT_TRUE(Player::IsInGuide());
    // The stored board is dropped; at step 1 the first queued row is the tutorial's second without its
    // second block, and the refill raises it and the next scripted row: the step's move is there to make.
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"##......", "##..####"}));
    EXPECT_EQ(Player::GetGuideStepData(1), (Models::GuideStep{8, 2}));
}

// Restart after a new best: the best is stored before the board goes, and the new game starts at 0 with
// a fresh record; a replay marks its record once the start animation ends.
TEST_F(LifecycleTest, ARestartKeepsTheBestAndStartsAFreshGame) {
    Saved({{
              "..bb..c.",
              "ddddeee.",
          }},
          120);
    Enter();
    Player::SetCurScore(900);
    BreakModeConstant::Get().GameStatusData.SlideNumber = 40;
    Board().RestartGame(true);
    EXPECT_EQ(Player::GetBestScore(), 900);
    EXPECT_FALSE(ManagerLocalData::HaveData(ManagerLocalData::BLOCKS_DATA));
    EXPECT_EQ(Player::GetCurScore(), 0);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.SlideNumber, 0);
    EXPECT_TRUE(Board().IsRestartPending());
    EXPECT_EQ(Effects().LiveStartTiles(), 80);
    Settled();
    EXPECT_FALSE(Board().IsRestartPending());
    EXPECT_TRUE(BreakModeConstant::Get().GameStatusData.IsRestart);
    EXPECT_EQ(Effects().LiveStartTiles(), 0) << "the restart's tiles are gone too";
    EXPECT_TRUE(ManagerLocalData::HaveData(ManagerLocalData::BLOCKS_DATA)) << "saved at the first turn's end";
}

// The game's clocks count 1/60 s a frame whatever the frame's length; the start marks a best of 4000 or
// more as past the ice tip; a resume on a new day counts it, a pause saves nothing.
TEST_F(LifecycleTest, ClocksTipsAndThePauseHandler) {
    Saved({{
              "..bb..c.",
              "ddddeee.",
          }},
          4200);
    Enter();
    EXPECT_FALSE(Player::ShouldShowIceTip());
    const float inning = BreakModeConstant::Get().GameStatusData.InningTime;
    Step(30, 1.0 / 30.0);
    EXPECT_NEAR(BreakModeConstant::Get().GameStatusData.InningTime - inning, 30.0f / 60.0f, 1.0e-4f);

    const int day = Player::GetLoginDay();
    const std::string board = ManagerLocalData::GetStringData(ManagerLocalData::BLOCKS_DATA);
    engine::App::Pause(true);
    Step(1, kDisplayFrame);
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::BLOCKS_DATA), board);
    const runtime::DateTime tomorrow = runtime::Clock::UtcNow().AddDays(1.0);
    runtime::Clock::SetSource([tomorrow] { return tomorrow; });
    engine::App::Pause(false);
    Step(1, kDisplayFrame);
    EXPECT_EQ(Player::GetLoginDay(), day + 1);
}

TEST_F(LifecycleTest, LoadingTheViewsAgainMakesNoMoreViews) {
    Saved({{"ddddeee."}});
    Enter();
    EXPECT_TRUE(Board().LoadResAsync_BlockItem());
    EXPECT_TRUE(Board().LoadRes());
    EXPECT_EQ(Board().GetBlockItems().size(), 80u);
}

}  // namespace
}  // namespace BreakMode::test
