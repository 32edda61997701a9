#pragma once
// The block-puzzle scene as the game builds it (the shipped layout, art and tables), entered on the
// engine's manual clock with a chosen saved state: a board stored as the player left it, the tutorial
// done or not. Boards are pictures (BlocksFixture.h); drags are fingers on the screen, routed as a
// player's are. Sounds are recorded, so a test reads when a step of a turn ran.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/SaveGame/SaveGame.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakScene.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {

class BreakSceneTest : public BlocksTest {
protected:
    static constexpr double kFine = 1.0 / 600.0;  // a tenth of a display frame: timelines read to the frame
    static constexpr double kDisplayFrame = 1.0 / 60.0;

    void SetUp() override {
        BlocksTest::SetUp();
        config_.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
        ResetEngine();
        Other::Tools::SeedRandom(20240601);
        engine::Random::InitState(7);
        engine::Screen::SetSize(1080, 1920);
        engine::AudioSystem::Get().SetRecording(true);
    }

    // The saved state the scene starts from: the tutorial done, and `rows` as the stored board (none: a
    // new game) at `score`.
    // `special` gives the blocks at some head cells a special kind.
    static void Saved(const std::optional<std::vector<std::string>>& rows, int score = 0, bool tutorialDone = true,
                      const std::vector<std::pair<int, Models::Special>>& special = {}) {
        using Manager::ManagerLocalData;
        if (tutorialDone) ManagerLocalData::SetTableData(ManagerLocalData::GUIDE, Manager::GuideData{4, true});
        ManagerLocalData::SetIntData(ManagerLocalData::SCORE_CUR, score);
        ManagerLocalData::SetIntData(ManagerLocalData::SCORE_BEST, score);
        if (!rows) return;
        Models::BlocksArray board = Picture(*rows);
        for (const auto& [cell, kind] : special) board[static_cast<size_t>(cell)]->Special = static_cast<int>(kind);
        ManagerLocalData::SetStringData(ManagerLocalData::BLOCKS_DATA, Models::BoardText::Write(board));
    }

    // Loads the scene and plays until the player may move (at most `seconds`).
    void Enter(double seconds = 5.0) {
        BreakScene::Register();
        ASSERT_TRUE(engine::Scenes::Load(BreakScene::kSceneName));
        Step(1, kDisplayFrame);
        ASSERT_TRUE(Until([] { return Models::Player::Get().UserCanMove; }, seconds)) << "the board never settled";
        engine::AudioSystem::Get().ClearRecords();
    }

    static UI::GamePlayDialog& Board() { return *Models::BreakModeConstant::Get().GamePlayScript; }
    static UI::EffectController& Effects() { return *Models::BreakModeConstant::Get().EffCtrlScript; }
    static UI::BlockItem* View(int cell) { return Board().GetBlockItemByPosIndex(cell); }

    // Steps in fine frames until `done` (true) or `seconds` have passed (false).
    bool Until(const std::function<bool()>& done, double seconds, double step = kFine) {
        const int frames = static_cast<int>(std::ceil(seconds / step));
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step(1, step);
        }
        return done();
    }
    void Seconds(double seconds, double step = kFine) { Step(static_cast<int>(std::lround(seconds / step)), step); }
    // Plays until the turn has ended and the player may move again.
    void Settled(double seconds = 10.0) {
        Step(1, kFine);
        ASSERT_TRUE(Until([] { return Models::Player::Get().UserCanMove && !Board().IsResolving(); }, seconds));
    }

    // The screen pixel of the centre of the first cell of `cell`'s block (the canvas draws in pixels).
    static engine::Vector2 PixelOf(int cell) {
        const UI::BlockItem* view = View(cell);
        EXPECT_NE(view, nullptr) << "no block view at " << cell;
        if (view == nullptr) return {};
        const float half = static_cast<float>(Models::BreakModeConstant::Get().BlockHeight) * 0.5f;
        const engine::Vector3 corner = view->GetTransform().TransformPoint({half, half, 0.0f});
        return {corner.x, corner.y};
    }
    // A finger drags the block at `cell` by `cells` columns (fractions allowed) and lets go.
    void Drag(int cell, float cells, int steps = 4) {
        const engine::Vector2 from = PixelOf(cell);
        const float width = static_cast<float>(Models::BreakModeConstant::Get().BlockWidth);
        const float pixels = cells * width * ScreenScale();
        engine::InputInjector::TouchDown(0, from);
        Step(1, kDisplayFrame);
        for (int i = 1; i <= steps; ++i) {
            engine::InputInjector::TouchMove(0, {from.x + pixels * static_cast<float>(i) / static_cast<float>(steps), from.y});
            Step(1, kDisplayFrame);
        }
        // The release reaches the board in the frame after the touch's last one.
        engine::InputInjector::TouchUp(0);
        Step(2, kDisplayFrame);
    }
    // Screen pixels per canvas unit of the board.
    static float ScreenScale() {
        const UI::GamePlayDialog& board = Board();
        return board.GetTransform().LossyScale().x;
    }

    // When the sound `clip` was first started after `since` (unscaled seconds), or none.
    static std::optional<double> Played(std::string_view clip, double since = 0.0) {
        for (const engine::AudioPlayRecord& record : engine::AudioSystem::Get().Records())
            if (record.clip == clip && record.unscaledTime >= since) return record.unscaledTime;
        return std::nullopt;
    }
    static int TimesPlayed(std::string_view clip) {
        int n = 0;
        for (const engine::AudioPlayRecord& record : engine::AudioSystem::Get().Records()) n += record.clip == clip ? 1 : 0;
        return n;
    }
    static double Now() { return engine::Time::UnscaledNowAsDouble(); }

    // The board's cover as rows, top row first, the `rows` lowest rows (BlocksFixture.h MapRows).
    static std::vector<std::string> Rows(int rows) { return MapRows(Models::Blocks::GetBoard(), rows); }

    void TearDown() override {
        // The save writer ends here, while its folder stands: left running, it writes into a removed folder
        // during the next test and logs that write's failure there.
        Nimbo::SaveGameSystem::SaveGame::CloseAll();
        if (!errorsExpected_) {
            // The scene alone has no analytics manager: each event the mode sends logs that it is missing.
            // Nor does it start the remote config's fetch, whose bounded wait ends with an error in a long game.
            const size_t noAnalytics = log_.Count(engine::LogKind::Error, "AnalyticsManager Instance not exist") +
                                       log_.Count(engine::LogKind::Error, "GameConfigManager.Init - Wait RemoteConfigManager start fetch -> timeout");
            EXPECT_EQ(log_.CountKind(engine::LogKind::Error) - noAnalytics, 0u) << log_.Dump();
        }
        EXPECT_EQ(log_.CountKind(engine::LogKind::Exception), 0) << log_.Dump();
        BlocksTest::TearDown();
    }

    engine::LogCapture log_;
    bool errorsExpected_ = false;
};

}  // namespace BreakMode::test
