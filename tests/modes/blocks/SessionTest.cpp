// The block-puzzle mode played as a player plays it, in the whole game: booted as the host boots, entered
// from the merge scene's mode tab, the tutorial's two moves made with a finger, then more moves until the
// board overflows; and a board left mid-game found again after a relaunch. The player is scripted: it
// drags the tutorial's move while the tutorial runs, then the hint solver's clearing move for a while,
// then whatever slides until the board fills.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/SaveGame/SaveGame.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakScene.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "shell/SceneLoader.h"
#include "tests/modes/merge/AppSdkSettings.h"
#include "tests/services/GameDataFixture.h"

namespace BreakMode::test {
namespace {

using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBootFrames = 120 * 60;
constexpr int kHintedMoves = 8;
constexpr int kMaxMoves = 300;

class SessionTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        merge::test::WriteAppSdkSettings(config_.dataPath);
    }

    void Frame(int frames = 1) { E().StepFrames(frames, kFrame); }
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The game's start-up as the host runs it, with the block-puzzle scene in the build.
    void Launch() {
        engine::Screen::SetSize(1080, 1920);
        BreakScene::Register();
        MergeScenario::Boot(5);
        for (int i = 0; i < kBootFrames && !MergeScenario::IsBoardUp(); ++i) Frame();
        ASSERT_TRUE(MergeScenario::IsBoardUp());
        engine::AudioSystem::Get().SetRecording(true);
    }
    // The mode tab, then the block card's play button, as a player taps them.
    void EnterTheMode() {
        MergeScenario::PressButton("Toolbar/TabMode");
        Frame(30);
        MergeScenario::PressButton("Mode Puzzle Panel/Modes/Break/BtnPlayBreak");
        ASSERT_TRUE(Until([] { return engine::Scenes::Active().Name() == BreakScene::kSceneName; }, 2.0));
        ASSERT_TRUE(Until(Settled, 6.0)) << "the board never let the player move";
    }

    static UI::GamePlayDialog& Board() { return *BreakModeConstant::Get().GamePlayScript; }
    static bool Settled() {
        const UI::GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get();
        return board != nullptr && Player::Get().UserCanMove && !board->IsResolving();
    }
    static bool Overflowed() {
        for (const engine::AudioPlayRecord& record : engine::AudioSystem::Get().Records())
            if (record.clip == "game_over") return true;
        return false;
    }

    // A finger drags the block at `cell` by `columns` and lets go; then the turn plays out.
    void Drag(int cell, int columns) {
        const UI::BlockItem* view = Board().GetBlockItemByPosIndex(cell);
        ASSERT_NE(view, nullptr) << "no block at " << cell;
        const float half = static_cast<float>(BreakModeConstant::Get().BlockHeight) * 0.5f;
        const engine::Vector3 at = view->GetTransform().TransformPoint({half, half, 0.0f});
        const float step = static_cast<float>(BreakModeConstant::Get().BlockWidth) * Board().GetTransform().LossyScale().x;
        engine::InputInjector::TouchDown(0, {at.x, at.y});
        Frame();
        for (int i = 1; i <= 3; ++i) {
            engine::InputInjector::TouchMove(0, {at.x + step * static_cast<float>(columns * i) / 3.0f, at.y});
            Frame();
        }
        engine::InputInjector::TouchUp(0);
        Frame(2);
        ASSERT_TRUE(Until([] { return Settled() || Overflowed(); }, 20.0)) << "the turn never ended";
    }

    // The scripted player's next move {columns, 0, head}: the tutorial's, a clearing one while `hinted`,
    // else the highest block that can slide.
    static std::optional<Models::MoveData> NextMove(bool hinted) {
        if (Player::IsInGuide()) {
            if (const std::optional<Models::GuideStep> step = Player::GetGuideStepData(Player::GetGuideStep()))
                return Models::MoveData{(*step)[1] % 8 - (*step)[0] % 8, 0, (*step)[0]};
        }
        if (hinted)
            if (const std::optional<Models::MoveData> tip = Blocks::GetClearTip()) return tip;
        for (int cell = Models::kCells - 1; cell >= 0; --cell) {
            const Models::BlockRef block = Blocks::GetBlockDataByIndex(cell);
            if (block == nullptr || block->Length == 0) continue;
            const Models::EdgeIndex edges = Blocks::GetEdgeIndex(*block);
            const int column = cell % 8;
            if (edges[1] > column) return Models::MoveData{1, 0, cell};
            if (edges[0] < column) return Models::MoveData{-1, 0, cell};
        }
        return std::nullopt;
    }
    void Play(int moves, bool hinted) {
        for (int i = 0; i < moves && !Overflowed(); ++i) {
            const std::optional<Models::MoveData> move = NextMove(hinted);
            ASSERT_TRUE(move.has_value()) << "no block can slide";
            Drag((*move)[2], (*move)[0]);
        }
    }

    engine::LogCapture log_;
};

TEST_F(SessionTest, APlayerEntersFromTheModeTabPlaysTheTutorialAndPlaysOnToAnOverflow) {
    Launch();
    EnterTheMode();
    ASSERT_TRUE(Player::IsInGuide()) << "a fresh install starts with the tutorial";
    Play(2, true);
    EXPECT_EQ(Player::GetCurScore(), 16) << "the tutorial's two moves clear a row each";
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.RemoveNumber, 2);

    Play(kHintedMoves, true);
    const int scoreAfterHints = Player::GetCurScore();
    EXPECT_GT(scoreAfterHints, 16);
    int moves = 0;
    while (!Overflowed() && moves < kMaxMoves) {
        Play(1, false);
        ++moves;
    }
    ASSERT_TRUE(Overflowed()) << "no overflow in " << moves << " moves";
    EXPECT_TRUE(BreakModeConstant::Get().GameStatusData.continueShould);
    const int finalScore = Player::GetCurScore();

    // Without a revive offer the game ends: a new game starts, the best kept, and the player plays on.
    EXPECT_FALSE(Player::Get().UserCanMove) << "the full board takes no moves";
    ASSERT_TRUE(Until(Settled, 10.0));
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.SlideNumber, 0) << "a fresh game record";
    EXPECT_LT(Player::GetCurScore(), finalScore);
    EXPECT_GE(Player::GetBestScore(), finalScore);
    EXPECT_LE(Blocks::GetHangNum(), 3);
    engine::AudioSystem::Get().ClearRecords();
    Play(1, true);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.SlideNumber, 1) << "and the player plays on";
    EXPECT_EQ(log_.CountKind(engine::LogKind::Exception), 0u) << log_.Dump();
}

TEST_F(SessionTest, TheBoardIsKeptAcrossARelaunch) {
    Launch();
    EnterTheMode();
    Play(4, true);
    ASSERT_TRUE(Settled());
    const std::string board = Models::BoardText::Write(Blocks::GetBlocksData());
    const int score = Player::GetCurScore();
    ASSERT_GT(Blocks::GetHangNum(), 0);
    // Home, and the app closed and opened again.
    ASSERT_TRUE(Board().GoHome());
    ASSERT_TRUE(Until([] { return engine::Scenes::Active().Name() == "Game"; }, 2.0));
    EXPECT_EQ(SceneLoader::Instance()->backHomeType, BackHomeType::Puzzle);
    ResetEngine();
    SaveGame::Logout(SaveGame::DefaultDatabaseId());
    Nimbo::AdsSystem::AdsDI::InstallRemoveAdsStore();
    Launch();
    EnterTheMode();
    // The settle of the resume may raise refill rows under it; the stored rows are on top, unchanged.
    const Models::BlocksArray now = Blocks::GetBlocksData();
    const std::optional<Models::BlocksArray> before = Models::BoardText::Read(board);
    ASSERT_TRUE(before.has_value());
    const int rise = Blocks::GetHangNum() - [&] {
        int rows = 0;
        for (int cell = 0; cell < Models::kCells; ++cell)
            if ((*before)[static_cast<size_t>(cell)]->Length > 0) rows = std::max(rows, cell / 8 + 1);
        return rows;
    }();
    ASSERT_GE(rise, 0);
    for (int cell = 0; cell + rise * 8 < Models::kCells; ++cell) {
        const Models::BlockData& was = *(*before)[static_cast<size_t>(cell)];
        const Models::BlockData& is = *now[static_cast<size_t>(cell + rise * 8)];
        if (was.Length == 0) continue;
        EXPECT_EQ(is.Length, was.Length) << "cell " << cell;
        EXPECT_EQ(is.Color, was.Color) << "cell " << cell;
    }
    EXPECT_EQ(Player::GetCurScore(), score);
}

}  // namespace
}  // namespace BreakMode::test
