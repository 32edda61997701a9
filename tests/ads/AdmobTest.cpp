// The first network's adapter over its SDK stand-in: start-up and test mode, full-screen loads, shows,
// rewards and paid records, load and show failures, answers from an SDK thread, banner views with their
// sizes, anchors and collapsible extras, and the paid record's fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ads/networks/admob/AdmobAdsService.h"
#include "ads/networks/admob/Admob_OnAdsPaidData_Generator.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "sdk/adnet_a/Network.h"
#include "tests/ads/AdsFixture.h"
#include "tests/sdk/CallRecorder.h"

namespace ads::test {
namespace {

using namespace Nimbo::AdsSystem::AdsServices::Admob;
using engine::LogKind;
using sdk::Reply;
using Net = sdk::adnet_a::Network;

// Puts one real AdmobAdsService over the scripted SDK. Tests steer the SDK's answers through Net's
// scripts, read the calls it received from `calls`, and find each paid event of the facade in
// `paid`.
class AdmobTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Admob");
        // The adapter's object has to outlive scene loads, like the networks that AddNetwork
        // makes.
        object->KeepAcrossLoads();
        admob = object->AddComponent<AdmobAdsService>().Get();
        SetKeys();
        // The handle is kept in the fixture so that the subscription lasts as long as the test.
        handle = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            *AdsManager::Events().OnAdsPaid, [this](const OnAdsPaidData& d) { paid.push_back(d); });
    }

    // Gives every format exactly one placement, "default", with a recognisable unit such as
    // "unit/inter". The lists are cleared first, so calling it again restores these units after
    // test mode has replaced them.
    void SetKeys() {
        const auto keys = [](auto& service, const std::string& format) {
            service.ClearListPlacement();
            service.AddPlacement("default", "unit/" + format);
        };
        keys(admob->interstitial, "inter");
        keys(admob->rewarded, "rewarded");
        keys(admob->appOpen, "open");
        keys(admob->banner, "banner");
        keys(admob->collapsibleBanner, "collapsible");
    }

    AdmobAdsService* admob = nullptr;
    sdk::test::CallRecorder calls;
    std::vector<OnAdsPaidData> paid;
    Nimbo::RxSystem::DisposablePtr handle;
};

// Initialize has no guard against repeats at this level: two calls send the whole configuration
// twice, in the same order, and each returned token resolves with true one frame later.
TEST_F(AdmobTest, StartingConfiguresTheSdkAndEveryStartHasItsOwnToken) {
    admob->tagForChildDirectedTreatment = sdk::adnet_a::ChildDirected::Yes;
    auto first = admob->Initialize();
    auto second = admob->Initialize();
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->IsFinished());
    // Pause and request configuration must reach the SDK before its Initialize call, so the whole
    // sequence is compared and not just the counts.
    EXPECT_EQ(calls.Texts("adnet_a"),
              (std::vector<std::string>{"SetPauseAppOnBackground(pause: true)",
                                        "SetRequestConfiguration(childDirected: 1)", "Initialize()",
                                        "SetPauseAppOnBackground(pause: true)",
                                        "SetRequestConfiguration(childDirected: 1)", "Initialize()"}));
    Frame();
    EXPECT_TRUE(first->Result());
    EXPECT_TRUE(second->Result());

    // An exception from the SDK's start is caught and logged, and the token is already resolved
    // with false when Initialize returns.
    Net::Get().StartScript().Then(Reply<>::Throws("no play services"));
    auto failed = admob->Initialize();
    ASSERT_TRUE(failed->HasResulted());
    EXPECT_FALSE(failed->Result());
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Exception, "no play services"));
}

// The saved number outranks the scene's enableTestMode: 0 leaves the choice to the scene, 1 turns
// test mode on and 2 turns it off. An unknown number such as 7 acts as off, even where the scene
// asks for test mode.
TEST_F(AdmobTest, TheSavedTestModeChoiceDecidesTheUnits) {
    struct Case {
        std::optional<int> saved;
        bool scene;
        bool testMode;
    };
    const Case cases[] = {{std::nullopt, false, false},
                          {std::nullopt, true, true},
                          {0, true, true},
                          {1, false, true},
                          {2, true, false},
                          {7, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or(-1));
        auto node = (*(*SaveGame::Default())["admob"])["test_mode_state"];
        node->SetInt(c.saved.value_or(0));
        admob->enableTestMode = c.scene;
        // A row in test mode leaves the SDK's test units in the lists, so the own units are put
        // back before the next start; otherwise the row with 2 could not find "unit/inter".
        SetKeys();
        (void)admob->Initialize();
        EXPECT_EQ(admob->EnableTestMode(), c.testMode);
        const std::vector<AdsPlacement> units = admob->interstitial.GetListPlacement();
        // Test mode swaps the key within the placement, so there is still one entry and its name
        // stays "default".
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units.front().name, "default");
        EXPECT_EQ(units.front().key,
                  c.testMode ? std::string(sdk::adnet_a::TestUnits::interstitial) : "unit/inter");
        if (c.testMode) {
            EXPECT_EQ(admob->collapsibleBanner.GetListPlacement().front().key,
                      sdk::adnet_a::TestUnits::collapsibleBanner);
            EXPECT_EQ(admob->appOpen.GetListPlacement().front().key, sdk::adnet_a::TestUnits::appOpen);
        }
    }
    admob->EnableTestModeAndSave();
    EXPECT_EQ((*(*SaveGame::Default())["admob"])["test_mode_state"]->GetInt(), 1);
    admob->DisableTestModeAndSave();
    EXPECT_EQ((*(*SaveGame::Default())["admob"])["test_mode_state"]->GetInt(), 2);
    // enableTestMode is still true from the last row, so false here comes from the saved 2.
    EXPECT_FALSE(admob->EnableTestMode());
}

// Follows one rewarded ad from the automatic load to its release. The order matters: the paid
// record comes within a frame of showing, the result within the next 1.1 seconds, and the SDK
// object is destroyed only some time after the result.
TEST_F(AdmobTest, ARewardedAdLoadsShowsPaysAndIsReleasedLater) {
    AdsManager& manager = InitializedManager({admob});
    Seconds(1.3);  // the first reload pass and the 10-frame loads
    ASSERT_TRUE(manager.rewarded.IsReady("default"));
    EXPECT_EQ(calls.Count("adnet_a", "LoadRewarded"), 1u);
    // The orientation follows the fixture's screen of 1080 by 1920, which is taller than wide.
    EXPECT_EQ(calls.Of("adnet_a", "LoadAppOpen").front().Arg("orientation"),
              sdk::CallValue(std::string("portrait")));

    auto token = manager.rewarded.Show("shop", "coins");
    Frame();
    // ASSERT stops the test here if no record came, since the lines below index paid[0].
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adsServiceId, "admob");
    EXPECT_EQ(paid[0].adsServiceName, "Admob");
    EXPECT_EQ(paid[0].adsFormat, "REWARDED");
    EXPECT_EQ(paid[0].adsUnitId, "unit/rewarded");
    EXPECT_EQ(paid[0].adsNetworkName, "House");
    EXPECT_DOUBLE_EQ(paid[0].revenue, 0.0015);
    EXPECT_EQ(paid[0].currency, "USD");
    // The record identifies the ad by its unit and leaves the placement name empty, although
    // "default" was shown.
    EXPECT_TRUE(paid[0].adsPlacementName.empty());
    Seconds(1.1);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowRewardedResult::Finished);
    // The result is already there while the ad is still held; the release is seen only after the
    // further frames below.
    EXPECT_EQ(calls.Count("adnet_a", "Destroy"), 0u);
    Frame(10);
    Seconds(1.1);
    EXPECT_EQ(calls.Count("adnet_a", "Destroy"), 1u);
}

// Each failure must end up as an error line naming the format, the SDK's message and the
// placement. The steps after start-up take 17 frames, about 0.3 seconds, so the reload pass due
// after one second adds no loads of its own.
TEST_F(AdmobTest, LoadAndShowFailuresReachTheCells) {
    AdsManager& manager = InitializedManager({admob});
    Net::Get().LoadScript().Always(Reply<>::Fail(3, "no fill"));
    manager.interstitial.Load("default");
    // One frame more than the 10 frames a load takes here.
    Frame(11);
    EXPECT_TRUE(
        log.Contains(LogKind::Error, "admob interstitial ads load failed: no fill. Ads Placement: default"));

    Net::Get().LoadScript().Always(Reply<>::Canceled().AfterFrames(1));
    manager.rewarded.Load("default");
    Frame(2);
    // A cancelled load carries no message, which leaves nothing between the colon and the full
    // stop.
    EXPECT_TRUE(log.Contains(LogKind::Error, "admob rewarded ads load failed: . Ads Placement: default"));

    // The interstitial that failed above can be loaded again at once; the show failure below needs
    // a loaded ad.
    Net::Get().LoadScript().Always(Reply<>::Ok().AfterFrames(1));
    manager.interstitial.Load("default");
    Frame(2);
    Net::Get().ShowScript().Then(Reply<sdk::adnet::ShowPlan>::Fail(5, "expired"));
    auto shown = manager.interstitial.Show();
    Frame(2);
    ASSERT_TRUE(shown->HasResulted());
    // A failed show still resolves its token, with Failed, so a waiting caller goes on.
    EXPECT_EQ(shown->Result(), ShowInterstitialResult::Failed);
    EXPECT_TRUE(
        log.Contains(LogKind::Error, "admob interstitial ads show failed: expired. Ads Placement: default"));
}

// Closing the ad does not settle the result at once: a reward that arrives 0.5 seconds after the
// close still gives Finished, and only an ad that never rewards gives Skipped.
TEST_F(AdmobTest, TheRewardsTimingDecidesTheResult) {
    struct Case {
        sdk::adnet::RewardAt at;
        double delay;
        ShowRewardedResult result;
    };
    const Case cases[] = {{sdk::adnet::RewardAt::AfterClose, 0.5, ShowRewardedResult::Finished},
                          {sdk::adnet::RewardAt::Never, 0.0, ShowRewardedResult::Skipped}};
    AdsManager& manager = InitializedManager({admob});
    Net::Get().LoadScript().Always(Reply<>::Ok().AfterFrames(1));
    for (const Case& c : cases) {
        // Every row loads anew because the show of the row before has used up its ad.
        manager.rewarded.Load("default");
        Frame(2);
        sdk::adnet::ShowPlan plan;
        plan.reward = c.at;
        plan.rewardDelaySeconds = c.delay;
        Net::Get().ShowScript().Then(Reply<sdk::adnet::ShowPlan>::Ok(plan));
        auto token = manager.rewarded.Show();
        // Long enough for the ad to close and for the late reward of the first row to arrive.
        Seconds(2.5);
        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(token->Result(), c.result);
        Seconds(4);
    }
}

// Load and show answers both come from a worker thread, yet the manager's state, the token and the
// paid record must come out as they do with answers on the main thread.
TEST_F(AdmobTest, AnswersFromAnSdkThreadAreHandledOnTheMainThread) {
    AdsManager& manager = InitializedManager({admob});
    Net::Get().LoadScript().Always(Reply<>::Ok().AfterFrames(2).OnWorkerThread());
    Net::Get().ShowScript().Always(Reply<sdk::adnet::ShowPlan>::Ok({}).OnWorkerThread());
    manager.interstitial.Load("default");
    Frame();
    EXPECT_FALSE(manager.interstitial.IsReady("default"));
    Frame();  // answered on a worker at the frame's start, applied by the dispatcher later in the frame
    EXPECT_TRUE(manager.interstitial.IsReady("default"));
    auto token = manager.interstitial.Show();
    Seconds(1.2);
    ASSERT_TRUE(token->HasResulted());
    // Skipped is the normal end of an interstitial that was shown and closed; a show that fails
    // gives Failed.
    EXPECT_EQ(token->Result(), ShowInterstitialResult::Skipped);
    EXPECT_EQ(paid.size(), 1u);
}

// Contrasts the two banner kinds. A plain banner is loaded hidden and needs Show, while a
// collapsible one is on screen as soon as its load succeeds.
TEST_F(AdmobTest, BannerViewsAreMadeLoadedShownAndReleased) {
    InitializedManager({admob});
    Net::Get().LoadScript().Always(Reply<>::Ok().AfterFrames(1));
    auto& banner = admob->banner;
    banner.Load("default", BannerPosition::TopLeft, BannerSize());
    // A default BannerSize becomes the adaptive size for the portrait screen, and the anchor is
    // fixed when the view is created.
    EXPECT_EQ(calls.Of("adnet_a", "CreateBannerView").back().Text(),
              "CreateBannerView(unit: \"unit/banner\", size: \"adaptive portrait\", anchor: \"topLeft\")");
    Frame(2);
    ASSERT_EQ(banner.dictAdsCell.Find("default")->get()->AdsStatus(), BannerAdsCellStatus::Hiding);
    // Show on a loaded banner returns a token that is already resolved, so its result is read
    // without a frame in between.
    EXPECT_EQ(banner.Show("default", BannerPosition::TopLeft, BannerSize(), nullptr)->Result(),
              ShowBannerResult::Success);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adsFormat, "BANNER");
    banner.Destroy("default");
    EXPECT_EQ(calls.Count("adnet_a", "DestroyBanner"), 1u);

    auto& collapsible = admob->collapsibleBanner;
    // The extra names only the edge the banner collapses to, while the anchor keeps the full
    // position: TopRight gives "top" and "topRight", TopCenter gives "top" for both.
    for (const auto& [position, extra, anchor] :
         std::vector<std::tuple<CollapsibleBannerPosition, std::string, std::string>>{
             {CollapsibleBannerPosition::TopRight, "top", "topRight"},
             {CollapsibleBannerPosition::BottomLeft, "bottom", "bottomLeft"},
             {CollapsibleBannerPosition::TopCenter, "top", "top"}}) {
        // Cleared per row, so the counts and the first entries below belong to this row's load.
        calls.Clear();
        collapsible.Load("default", position, CollapsibleBannerSize(320, 50));
        ASSERT_EQ(calls.Count("adnet_a", "LoadBanner"), 1u);
        EXPECT_EQ(calls.Of("adnet_a", "LoadBanner").front().Arg("collapsible"), sdk::CallValue(extra));
        EXPECT_EQ(calls.Of("adnet_a", "CreateBannerView").front().Arg("anchor"), sdk::CallValue(anchor));
        EXPECT_EQ(calls.Of("adnet_a", "CreateBannerView").front().Arg("size"),
                  sdk::CallValue(std::string("320x50")));
        Frame(2);
        // No Show was called; two frames after Load the cell is already Showing.
        EXPECT_EQ(collapsible.dictAdsCell.Find("default")->get()->AdsStatus(),
                  CollapsibleBannerAdsCellStatus::Showing);
    }
    // 9 is no named position, so the conversion logs an error and falls back to "bottom".
    EXPECT_EQ(AdmobCollapsibleBannerAdsCell::ConvertPositionToExtraParameter(
                  static_cast<CollapsibleBannerPosition>(9)),
              "bottom");
    EXPECT_TRUE(log.Contains(LogKind::Error, "Not code for position: 9"));
}

// The SDK gives the value in millionths of the currency unit: 1,234,567 / 1,000,000 = 1.234567.
// The ad source name is the adapter's class name without its package and without "Adapter", so
// "com.x.AdMobAdapter" becomes "AdMob".
TEST_F(AdmobTest, ThePaidRecordConvertsMicrosAndNamesTheAdSource) {
    using G = Admob_OnAdsPaidData_Generator;
    const auto record =
        G::Generate(AdsFormat::Interstitial, "unit", {1'234'567, "EUR"}, {"com.x.AdMobAdapter"});
    EXPECT_DOUBLE_EQ(record.revenue, 1.234567);
    EXPECT_EQ(record.currency, "EUR");
    EXPECT_EQ(record.adsFormat, "INTER");
    EXPECT_EQ(record.adsNetworkName, "AdMob");
    // A zero value and an empty currency pass through unchanged, with no default currency put in.
    EXPECT_DOUBLE_EQ(G::Generate(AdsFormat::Banner, "u", {0, ""}, {}).revenue, 0.0);
    EXPECT_EQ(G::Generate(AdsFormat::Banner, "u", {0, ""}, {}).currency, "");
    EXPECT_EQ(G::AdsFormatToString(AdsFormat::AppOpen), "APPOPEN");
    EXPECT_EQ(G::AdsFormatToString(AdsFormat::CollapsibleBanner), "COLLAPSIBLEBANNER");
    // Both occurrences of "Adapter" are dropped, not just the last one.
    EXPECT_EQ(G::GetAdSourceNameFromAdapterClassName("MetaAdapterAdapter"), "Meta");
    EXPECT_EQ(G::GetAdSourceNameFromAdapterClassName(""), "");
}

}  // namespace
}  // namespace ads::test
