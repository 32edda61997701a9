// The second network's adapter over its SDK stand-in: the one-shot start with its two tokens and the
// consent wait, the unit filter of the cells, the revenue record, loads and shows, view anchors by name,
// and views that are released when their cell goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/networks/applovin/AppLovinAdsService.h"
#include "sdk/adnet_b/Sdk.h"
#include "tests/ads/AdsFixture.h"
#include "tests/sdk/CallRecorder.h"

namespace ads::test {
namespace {

using namespace Nimbo::AdsSystem::AdsServices::AppLovin;
using engine::LogKind;
using sdk::Reply;
using sdk::adnet_b::ConsentDialogState;
using Sdk = sdk::adnet_b::Sdk;

class AppLovinTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("AppLovin");
        object->KeepAcrossLoads();
        max = object->AddComponent<AppLovinAdsService>().Get();
        max->sdkKey = "key-from-settings";
        // Clears the list first, so that it holds exactly these two placements. The second unit is
        // derived from the first: "inter" serves "default" and "inter-2" serves "p2".
        const auto keys = [](auto& service, const std::string& unit) {
            service.ClearListPlacement();
            service.AddPlacement("default", unit);
            service.AddPlacement("p2", unit + "-2");
        };
        keys(max->interstitial, "inter");
        keys(max->rewarded, "rewarded");
        keys(max->appOpen, "open");
        keys(max->banner, "banner");
        keys(max->mRec, "mrec");
        // Each load is answered one frame after its request, which is why the tests step two
        // frames after Load before they expect an ad.
        Sdk::Get().LoadScript().Always(Reply<>::Ok().AfterFrames(1));
        handle = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            *AdsManager::Events().OnAdsPaid, [this](const OnAdsPaidData& d) { paid.push_back(d); });
    }

    // Owned by its scene object; this pointer only borrows it.
    AppLovinAdsService* max = nullptr;
    sdk::test::CallRecorder calls;
    std::vector<OnAdsPaidData> paid;
    Nimbo::RxSystem::DisposablePtr handle;
};

TEST_F(AppLovinTest, TheSdkStartsOnceAndBothTokensEndWhenItIsReady) {
    int firstCalls = 0;
    int secondCalls = 0;
    auto first = max->InitializeFromExternal([&](const auto&) { ++firstCalls; });
    auto again = max->InitializeFromExternal([&](const auto&) { ++secondCalls; });
    // The second call starts nothing and returns the token of the first. Its callback is dropped,
    // as the zero in secondCalls shows below, so a later caller has to use the token.
    EXPECT_EQ(first, again);
    EXPECT_TRUE(log.Contains(LogKind::Log, "Đã hoặc đang init rồi"));
    // The key has to reach the SDK before the start does, so the order of the two calls is checked
    // as well.
    EXPECT_EQ(calls.Texts("adnet_b"),
              (std::vector<std::string>{"SetSdkKey(key: \"key-from-settings\")", "InitializeSdk()"}));
    auto ready = max->Initialize();  // waits for the start under way
    EXPECT_FALSE(ready->IsFinished());
    // Initialize joins the start already under way; a second start would make this count 2.
    EXPECT_EQ(calls.Count("adnet_b", "InitializeSdk"), 1u);
    Frame();
    ASSERT_TRUE(first->HasResulted());
    EXPECT_EQ(first->Result().consentDialogState, ConsentDialogState::DoesNotApply);
    // With no consent to wait for, both tokens end in the same frame as the SDK's answer.
    EXPECT_TRUE(ready->Result());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(log.Contains(LogKind::Log, "AppLovin GDPR State: DoesNotApply"));
}

TEST_F(AppLovinTest, WhileConsentIsOpenTheTokensWaitOneFrame) {
    // These two states hold the tokens back. Each runs on a fresh engine with its own service, not
    // with the one from SetUp.
    for (const ConsentDialogState state : {ConsentDialogState::Unknown, ConsentDialogState::Applies}) {
        ResetEngine();
        LoadScene();
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("AppLovin");
        AppLovinAdsService& service = *object->AddComponent<AppLovinAdsService>();
        // Scripted before Initialize, because that call starts the SDK and takes the reply.
        Sdk::Get().StartScript().Then(Reply<sdk::adnet_b::Configuration>::Ok({state}));
        auto ready = service.Initialize();  // starts the SDK itself
        EXPECT_EQ(service.initializeExternalWt != nullptr, true);
        // The SDK's answer takes this frame, and the open consent adds the next one. With
        // DoesNotApply a single frame is enough.
        Frame();
        EXPECT_FALSE(ready->IsFinished());
        Frame();
        EXPECT_TRUE(ready->Result());
    }
}

TEST_F(AppLovinTest, AnSdkThatNeverReportsReadyKeepsTheFacadeWaiting) {
    Sdk::Get().StartScript().Then(Reply<sdk::adnet_b::Configuration>::Never());
    AdsManager& manager = MakeManager({max});
    manager.Initialize();
    // Ten seconds lie within the facade's limit for a silent network, 30 s by its log text, so the
    // facade is still waiting and has not removed the service.
    Seconds(10);
    EXPECT_FALSE(AdsManager::IsInitialized());
    EXPECT_FALSE(max->initializeWt->IsFinished());
}

TEST_F(AppLovinTest, CellsActOnlyOnTheirOwnAdUnit) {
    AdsManager& manager = InitializedManager({max});
    max->interstitial.Load("default");
    max->interstitial.Load("p2");
    Frame(2);
    EXPECT_TRUE(max->interstitial.IsReady("default"));
    EXPECT_TRUE(max->interstitial.IsReady("p2"));
    // No cell owns this unit, so the failure must leave both loaded ads ready.
    Sdk::Get().interstitial.loadFailed.Raise("someone-else", {1, "x"});
    Sdk::Get().interstitial.hidden.Raise("inter-2", {});
    Frame();
    EXPECT_TRUE(max->interstitial.IsReady("default"));
    EXPECT_TRUE(
        max->interstitial.IsReady("p2"));  // the hidden event of a unit that is not showing is refused

    auto token = manager.interstitial.Show("p2");
    // The facade is given a placement name and the SDK has to receive the unit behind it.
    EXPECT_EQ(calls.Of("adnet_b", "ShowInterstitial").back().Arg("unit"),
              sdk::CallValue(std::string("inter-2")));
    Seconds(1.2);
    ASSERT_TRUE(token->HasResulted());
    // Skipped is what an interstitial gives after being shown and closed. Only the shown unit is
    // used up, so "default" stays ready.
    EXPECT_EQ(token->Result(), ShowInterstitialResult::Skipped);
    EXPECT_TRUE(max->interstitial.IsReady("default"));
}

TEST_F(AppLovinTest, ARevenueEventYieldsOneRecordInDollars) {
    (void)max->Initialize();
    Frame();
    // The event is raised under "any" while its data names the unit "open". The record takes the
    // unit from the data, so revenue does not pass through the filter that the cells apply.
    Sdk::Get().appOpen.revenuePaid.Raise("any", {"open", "APP_OPEN", "Bidder", 0.0421});
    Frame();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adsServiceId, "applovin");
    EXPECT_EQ(paid[0].adsServiceName, "AppLovin");
    EXPECT_EQ(paid[0].currency, "USD");
    EXPECT_DOUBLE_EQ(paid[0].revenue, 0.0421);
    EXPECT_EQ(paid[0].adsFormat, "APP_OPEN");
    EXPECT_EQ(paid[0].adsUnitId, "open");
    EXPECT_EQ(paid[0].adsNetworkName, "Bidder");
    // Terminating drops the revenue subscription: the next event adds no record and the count
    // stays at 1.
    max->Terminate();
    Sdk::Get().appOpen.revenuePaid.Raise("any", {"open", "APP_OPEN", "Bidder", 0.5});
    Frame();
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(AppLovinTest, ARewardedAdIsFinishedByTheSdksRewardEvent) {
    AdsManager& manager = InitializedManager({max});
    manager.rewarded.Load("default");
    Frame(2);
    auto token = manager.rewarded.Show("level", "skip");
    Frame();
    // The record is there one frame after the show, before the test waits for the ad to end, so
    // revenue does not depend on the reward.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adsFormat, "REWARDED");
    Seconds(1.2);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowRewardedResult::Finished);
}

TEST_F(AppLovinTest, ViewsTakeTheirAnchorByNameAndGoWithTheirCell) {
    InitializedManager({max});
    for (const auto& [position, anchor] :
         std::vector<std::pair<MRecPosition, std::string>>{{MRecPosition::CenterLeft, "CenterLeft"},
                                                           {MRecPosition::Centered, "Centered"},
                                                           {MRecPosition::BottomCenter, "BottomCenter"}}) {
        // Clearing the calls makes front() the view created in this round. Each round asks for
        // another position, which makes a new view.
        calls.Clear();
        max->mRec.Load("default", position, MRecSize::Default);
        EXPECT_EQ(calls.Of("adnet_b", "CreateMRec").front().Arg("anchor"), sdk::CallValue(anchor));
    }
    // A value outside the enum falls back to BottomCenter and logs an error, so an anchor is
    // always returned.
    EXPECT_EQ(AppLovinMRecAdsCell::ConvertPosition(static_cast<MRecPosition>(12)),
              sdk::adnet_b::Anchor::BottomCenter);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Not code for mRec position: 12"));
    EXPECT_EQ(AppLovinBannerAdsCell::ConvertPosition(BannerPosition::TopLeft), sdk::adnet_b::Anchor::TopLeft);

    Frame(2);
    // Asks for the position that the loop loaded last, so the view already loaded is the one
    // shown.
    EXPECT_EQ(max->mRec.Show("default", MRecPosition::BottomCenter, MRecSize::Default, nullptr)->Result(),
              ShowMRecResult::Success);
    EXPECT_TRUE(Sdk::Get().IsViewShown("mrec"));
    // The same placement asked for elsewhere: the view on screen is released, not left behind.
    calls.Clear();
    max->mRec.Load("default", MRecPosition::TopCenter, MRecSize::Default);
    // No frame is stepped after Load, so the old view has to go within that call.
    EXPECT_FALSE(Sdk::Get().IsViewShown("mrec"));
    EXPECT_EQ(calls.Count("adnet_b", "DestroyMRec"), 1u);
    EXPECT_EQ(Sdk::Get().mRec.loaded.Count(), 1u);  // the old cell's handlers are gone
}

}  // namespace
}  // namespace ads::test
