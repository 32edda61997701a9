// Launches in a row over one data folder and the shipped settings, as the host makes them: headless,
// where nobody can press the fake network's placeholders and the network answers them itself, and in a
// window, where a returning player answers the app-open placeholder with its buttons or the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/core/AdsUtility.h"
#include "ads/managers/AppOpenAdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/App.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/host/PlayerFixture.h"

namespace host::test {
namespace {

using Nimbo::AdsSystem::AdsManager;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsAppOpenUI;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;

class RelaunchTest : public PlayerTest {
protected:
    void TearDown() override {
        FakeAdsService::SetUnattended(false);
        PlayerTest::TearDown();
    }

    // A new run of the game over the same data folder, as a relaunched process starts it.
    void Launch() {
        if (engine::App::IsPlaying()) engine::App::Quit();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        ResetEngine();
        Nimbo::AdsSystem::AdsDI::InstallRemoveAdsStore();
        engine::App::SetDisplayRefreshRate(kFramesPerSecond);
    }
    static FakeAdsAppOpenUI* OpenPlaceholder() {
        FakeAdsAppOpenUI* screen = engine::Scenes::FindComponent<FakeAdsAppOpenUI>();
        return screen != nullptr && screen->IsOpen() ? screen : nullptr;
    }
};

TEST_F(RelaunchTest, TenHeadlessLaunchesEachReachTheBoardAndPlayTheirScript) {
    FakeAdsService::SetUnattended(true);
    std::string error;
    const auto script = MergeScenario::ParseScript(
        "ads game\nat 0.5 play\nat 1.5 drop -1\nat 2.5 drop 0.5\nat 3.5 drop 1\n", &error);
    ASSERT_TRUE(script) << error;
    for (int launch = 1; launch <= 10; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        Launch();
        MergeScenario::Play(*script, {.narrate = false});
        ASSERT_TRUE(StepUntil(MergeScenario::IsBoardUp, kBootSeconds));
        EXPECT_TRUE(StepUntil([] { return !engine::App::IsPlaying(); }, 30.0));
        EXPECT_TRUE(MergeScenario::ScriptDone());
    }
}

TEST_F(RelaunchTest, AReturningPlayerAnswersTheAppOpenPlaceholder) {
    Launch();
    MergeScenario::Boot(1);
    ASSERT_TRUE(StepUntil(MergeScenario::IsBoardUp, kBootSeconds)) << "a first launch shows no app-open ad";

    struct Case {
        const char* answer;
        bool shown;  // the show ended with the ad displayed
    };
    for (const Case& c : {Case{"Success", true}, Case{"Failed", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.answer);
        Launch();
        MergeScenario::Boot(1);
        ASSERT_TRUE(StepUntil([] { return OpenPlaceholder() != nullptr; }, kBootSeconds));
        E().StepFrames(30, kFrameSeconds);  // the player looks at it
        FakeAdsAppOpenUI& screen = *OpenPlaceholder();
        const std::string answer = c.answer;
        if (answer == "back key") {
            engine::InputInjector::KeyDown(engine::KeyCode::Escape);
            E().StepFrames(1, kFrameSeconds);
            engine::InputInjector::KeyUp(engine::KeyCode::Escape);
            E().StepFrames(1, kFrameSeconds);
        } else {
            Press(answer == "Success" ? *screen.buttonSuccess : *screen.buttonFailed);
        }
        EXPECT_FALSE(screen.IsOpen());
        ASSERT_NE(AdsManager::AppOpen(), nullptr);
        EXPECT_FALSE(AdsManager::AppOpen()->IsShowing);
        EXPECT_EQ(AdsManager::AppOpen()->LastRealTimeEndShowSuccess > 0.0f, c.shown);
        EXPECT_TRUE(StepUntil(MergeScenario::IsBoardUp, kBootSeconds));
    }
}

TEST_F(RelaunchTest, NetworksThatNeverAnswerLetTheBootReachTheBoardWithinTheirLimits) {
    FakeAdsService::SetUnattended(true);
    struct Case {
        const char* ads;     // the stand-ins' "ads" settings
        const char* silent;  // the line that gives the silent network up
    };
    const Case cases[] = {
        {R"({"fake": {"activeMode": "off"}, "adnet_a": {"show": "never"}})",
         "AdsManager: admob said nothing of the appOpen ad it was handed for 30 s; the show ends Failed"},
        {R"({"fake": {"activeMode": "off"}, "adnet_a": {"start": "never"}, "adnet_b": {"start": "never"}})",
         "AdsService admob did not report its start within 30 s; it counts as failed to start"},
    };
    // The boot's own limits on the SDKs come on top of the ads' limit.
    const double limit = kBootSeconds + 2 * Nimbo::AdsSystem::AdsConst::silentStartLimitSeconds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        std::filesystem::remove_all(config_.dataPath);
        std::filesystem::create_directories(config_.dataPath);
        std::ofstream(config_.dataPath / "sdk.json") << R"({"ads": )" << c.ads << "}";
        engine::LogCapture log;
        Launch();
        MergeScenario::Boot(1);
        ASSERT_TRUE(StepUntil(MergeScenario::IsBoardUp, limit));
        Launch();  // a returning player: the app-open ad is asked for
        MergeScenario::Boot(1);
        EXPECT_TRUE(StepUntil(MergeScenario::IsBoardUp, limit));
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.silent)) << log.Dump();
    }
}

}  // namespace
}  // namespace host::test
