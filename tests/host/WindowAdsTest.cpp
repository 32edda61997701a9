// The window's ads, played headless: the same start-up as `game` with no script (the composition root, the
// shipped designer data, no stand-in of the game's ads), a player who presses what is on screen. The fake
// network shows its placeholders and waits for the player's button; with the fake network off, the two SDK
// networks' stand-ins put up their own plain placeholders. A rewarded ad pays only when it was watched to
// its end, and no show leaves the input blocked behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/managers/FullScreenAdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "ads/overlays/ShowingAdsOverlay.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/App.h"
#include "engine/LogCapture.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/Seam.h"
#include "meta/common/FrameworkGameAds.h"
#include "meta/common/GameAds.h"
#include "meta/common/RewardedAdButton.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/hud/ResultUI.h"
#include "modes/merge/popups/TutorialUI.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "tests/host/PlayerFixture.h"

namespace host::test {
namespace {

using Nimbo::AdsSystem::AdsManager;
using Nimbo::AdsSystem::ShowingAdsOverlayUI;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsFullScreenUI;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;

class WindowAdsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // A window's run: somebody is there to press the placeholders.
        FakeAdsService::SetUnattended(false);
        engine::App::SetDisplayRefreshRate(kFramesPerSecond);
    }

    // The player's start-up, as the host's window path makes it; the board up.
    void Start(const std::string& sdkAds = {}) {
        if (!sdkAds.empty()) std::ofstream(config_.dataPath / "sdk.json") << R"({"ads": )" << sdkAds << "}";
        MergeScenario::Boot(1);
        ASSERT_TRUE(StepUntil(MergeScenario::IsBoardUp, kBootSeconds));
    }

    static FakeAdsFullScreenUI* FakeScreen() {
        FakeAdsFullScreenUI* screen = engine::Scenes::FindComponent<FakeAdsFullScreenUI>();
        return screen != nullptr && screen->IsOpen() ? screen : nullptr;
    }
    // The close button of an SDK stand-in's placeholder on screen, or null.
    static engine::Button* StandInClose() {
        for (engine::Button* button : engine::Scenes::FindComponents<engine::Button>())
            if (button->Owner().Name() == "BtnClose" && button->Owner().ActiveInHierarchy() &&
                button->Owner().GetTransform().Parent() != nullptr &&
                button->Owner().GetTransform().Parent()->Owner().Name() == "Ad Placeholder")
                return button;
        return nullptr;
    }
    static bool OverlayUp() {
        const ShowingAdsOverlayUI* overlay = engine::Scenes::FindComponent<ShowingAdsOverlayUI>();
        return overlay != nullptr && overlay->IsOpen();
    }
    static bool InputFree() { return !HUD::Instance()->IsInputBlocked() && !OverlayUp(); }

    // A game ended and its result popup's rewarded revive up.
    RewardedAdButton& ResultWithRevive() {
        MergeScenario::PlayGame();
        Seconds(1.0);
        GameManager::Instance()->EndGame();
        RewardedAdButton* revive = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] {
                revive = HUD::Instance()->Result.IsAlive() ? HUD::Instance()->Result->btnContinue.Get() : nullptr;
                return revive != nullptr && revive->Owner().ActiveInHierarchy() && InputFree();
            },
            10.0));
        Seconds(1.0);  // the popup's fade and the click lock are over
        return *revive;
    }

    engine::LogCapture log;
};

TEST_F(WindowAdsTest, TheWindowsStartUpPlaysTheGamesOwnAdsAnInterstitialAfterAGameAndARewardedRevive) {
    Start();
    ASSERT_NE(std::dynamic_pointer_cast<FrameworkGameAds>(Nimbo::Seam<GameAds>::Installed()), nullptr)
        << "the window plays with the ads facade, not a script's stand-in";

    // A game, left by its close button once the first minute of the run is over: an interstitial.
    Seconds(61.0);
    MergeScenario::PlayGame();
    Seconds(1.0);
    // A new player's first game opens with how to play: read, closed.
    const TutorialUI& howToPlay = *HUD::Instance()->Game->tutorial;
    ASSERT_TRUE(howToPlay.Owner().ActiveInHierarchy());
    Press(*howToPlay.btnClose);
    Seconds(1.0);
    Press(*HUD::Instance()->Game->btnClose);
    ASSERT_TRUE(StepUntil([] { return FakeScreen() != nullptr; }, 3.0)) << log.Dump();
    EXPECT_TRUE(OverlayUp()) << "the game under the ad takes no touch";
    Seconds(1.0);
    Press(*FakeScreen()->buttonSkip);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Ads: interstitial Skipped")) << log.Dump();
    EXPECT_GT(AdsManager::Interstitial()->LastRealTimeEndShowSuccess, 0.0f) << "it ran through the facade";
    EXPECT_TRUE(StepUntil(InputFree, 1.0));

    // A rewarded revive, watched to its end.
    RewardedAdButton& revive = ResultWithRevive();
    Press(revive);
    ASSERT_TRUE(StepUntil([] { return FakeScreen() != nullptr; }, 3.0));
    Press(*FakeScreen()->buttonFinish);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Ads: rewarded result_popup/revive Finished"));
    EXPECT_TRUE(StepUntil([] { return !GameManager::Instance()->isEndGame; }, 3.0)) << "the watched ad revived";
    EXPECT_GT(AdsManager::Rewarded()->LastRealTimeEndShowSuccess, 0.0f);
    EXPECT_TRUE(StepUntil(InputFree, 1.0));
    // The events of both, in the log as the stand-ins received them.
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Analytics event: inter_attempt()"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Analytics event: reward_attempt()"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Attribution event: af_inters_logicgame()"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Analytics event: af_rewarded_logicgame()"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Attribution event: af_rewarded_logicgame()"));
}

// A rewarded ad closed before its end pays nothing, whichever network served it; the game's input is free
// again once the ad is gone. The SDK stand-ins' ads stay until the player closes them here.
TEST_F(WindowAdsTest, ARewardedAdClosedEarlyPaysNothingAndLeavesNoInputBlock) {
    struct Case {
        const char* name;
        const char* sdkAds;  // the stand-ins' "ads" settings
    };
    const Case cases[] = {
        {"the fake network's skip", ""},
        {"the first network's placeholder",
         R"({"fake": {"activeMode": "off"}, "adnet_a": {"closeAfterSeconds": -1}, "adnet_b": {"load": "never"}})"},
        {"the second network's placeholder",
         R"({"fake": {"activeMode": "off"}, "adnet_a": {"load": "never"}, "adnet_b": {"closeAfterSeconds": -1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (engine::App::IsPlaying()) engine::App::Quit();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        ResetEngine();
        std::filesystem::remove_all(config_.dataPath);
        std::filesystem::create_directories(config_.dataPath);
        log.Clear();
        Start(c.sdkAds);
        RewardedAdButton& revive = ResultWithRevive();
        Press(revive);
        if (std::string(c.sdkAds).empty()) {
            ASSERT_TRUE(StepUntil([] { return FakeScreen() != nullptr; }, 3.0));
            Seconds(0.5);
            Press(*FakeScreen()->buttonSkip);
        } else {
            ASSERT_TRUE(StepUntil([] { return StandInClose() != nullptr; }, 15.0)) << log.Dump();
            Seconds(0.5);
            EXPECT_TRUE(OverlayUp()) << "the game under the ad takes no touch";
            Press(*StandInClose());
            EXPECT_EQ(StandInClose(), nullptr) << "the placeholder goes with the ad";
        }
        EXPECT_TRUE(StepUntil(InputFree, 2.0)) << "no input block outlives the show";
        Seconds(2.0);
        EXPECT_TRUE(GameManager::Instance()->isEndGame) << "an ad closed early revives nothing";
        EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "Ads: rewarded result_popup/revive Skipped"))
            << log.Dump();
        EXPECT_FALSE(revive.IsWaitingForAd()) << "the revive can be asked for again";
    }
}

}  // namespace
}  // namespace host::test
