// The ad trackers: revenue to the cloud analytics and the attribution SDK, attempts, loads and displays
// from the ads facade's streams, and the display milestones, whose counters survive a restart.
#include "ads/tracking/Tavik_Tracking_Ads.h"

#include <gtest/gtest.h>

#include "ads/core/OnAdsPaidData.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/tracking/TrackingDI.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace services::test {
namespace {

using Nimbo::AdsSystem::AdsManager;
using Nimbo::AdsSystem::AdsPlacement;
using Nimbo::AnalyticsSystem::TrackingDI;
using Texts = std::vector<std::string>;
using Tracker = Nimbo::AnalyticsSystem::Tavik_Tracking_Ads;

// Only the service id varies between the impressions built here; the other fields stay fixed, so
// any difference in the reported mediation comes from adsServiceId alone. No placement is set,
// which is why the expected texts carry an empty one.
Nimbo::AdsSystem::OnAdsPaidData Paid(std::string serviceId) {
    Nimbo::AdsSystem::OnAdsPaidData data;
    data.adsServiceId = std::move(serviceId);
    data.adsServiceName = "AppLovin";
    data.adsNetworkName = "Vungle";
    data.adsUnitId = "unit-7";
    data.adsFormat = "INTER";
    data.revenue = 0.0125;
    data.currency = "USD";
    return data;
}

TEST_F(AnalyticsTest, APaidImpressionGoesToTheCloudDirectlyAndToAttributionAsRevenue) {
    Start(true);
    AdsManager::Events().OnAdsPaid->Emit(Paid("applovin"));
    // The whole list of cloud calls is compared, so one extra call of any kind fails the test. The
    // platform comes from adsServiceName and the source from adsNetworkName.
    const Texts impression{
        "LogEventList(name: \"ad_impression\", ad_platform: \"AppLovin\", ad_source: \"Vungle\", ad_unit_name: "
        "\"unit-7\", ad_format: \"INTER\", placement: \"\", value: 0.0125, currency: \"USD\")"};
    EXPECT_EQ(calls.Texts("cloud.analytics"), impression) << "no user-property refresh";
    // The mediation name is chosen from the service id "applovin", not copied from the service
    // name, which reads "AppLovin" here.
    EXPECT_EQ(calls.Texts("attribution"),
              (Texts{"LogAdRevenue(network: \"Vungle\", mediation: \"AppLovinMax\", revenue: 0.0125, currency: "
                     "\"USD\", ad_type: \"INTER\", ad_unit: \"unit-7\", placement: \"\")"}));

    // An id without a mapping, such as "fake", still has its revenue sent: it falls back to
    // AppLovinMax and logs an error naming the id.
    const struct {
        const char* serviceId;
        const char* mediation;
        bool error;
    } cases[] = {{"admob", "AdMob", false}, {"applovin", "AppLovinMax", false}, {"fake", "AppLovinMax", true}};
    for (const auto& c : cases) {
        // Both recordings start empty for each row; otherwise the applovin impression sent above
        // would already make the count 2 on the first row.
        calls.Clear();
        log.Clear();
        AdsManager::Events().OnAdsPaid->Emit(Paid(c.serviceId));
        // This has to be an ASSERT, because the next line indexes the first call and would read
        // past the end of an empty list.
        ASSERT_EQ(calls.Of("attribution", "LogAdRevenue").size(), 1u);
        EXPECT_EQ(std::get<std::string>(calls.Of("attribution", "LogAdRevenue")[0].Arg("mediation")), c.mediation);
        EXPECT_EQ(log.Contains(engine::LogKind::Error, std::string("Not code for adsServiceId: ") + c.serviceId),
                  c.error);
    }
}

TEST_F(AnalyticsTest, OnlyValidationsPastTheGuardAndTheConditionsAreAttempts) {
    using V = Nimbo::AdsSystem::ValidateInterstitialResult;
    using R = Nimbo::AdsSystem::ValidateRewardedResult;
    Start(true);
    // An attempt is counted even when the result is Null or no ads service is ready; only Pending
    // and NotEnoughCondition keep a validation from counting.
    const struct {
        V result;
        bool attempt;
    } cases[] = {{V::Null, true},        {V::Pending, false}, {V::NotEnoughCondition, false},
                 {V::NoAdsServiceReady, true}, {V::Success, true}, {V::SuccessButFailedOnShow, true}};
    for (const auto& c : cases) {
        calls.Clear();
        AdsManager::Interstitial()->PhaseEvents.OnAfterValidate->Emit({c.result, "", "", nullptr});
        // One table drives both formats by casting the interstitial result to the rewarded enum,
        // which holds only while the two enums number their outcomes alike. A value added to or
        // moved in one of them would make the rows test the wrong rewarded result.
        AdsManager::Rewarded()->PhaseEvents.OnAfterValidate->Emit({static_cast<R>(c.result), "", "", nullptr});
        EXPECT_EQ(Events("cloud.analytics"), c.attempt ? (Texts{"LogEvent(name: \"inter_attempt\")",
                                                                "LogEvent(name: \"reward_attempt\")"})
                                                       : Texts{})
            << static_cast<int>(c.result);
    }
}

TEST_F(AnalyticsTest, LoadsAndDisplaysOfEachFormatAreReported) {
    Start(true);
    AdsManager::Interstitial()->Events.OnLoaded->Emit({{}, AdsPlacement(), nullptr});
    AdsManager::Rewarded()->Events.OnLoaded->Emit({{}, AdsPlacement(), nullptr});
    AdsManager::AppOpen()->Events.OnDisplayed->Emit({{}, AdsPlacement(), nullptr});
    AdsManager::Interstitial()->Events.OnDisplayed->Emit({{}, AdsPlacement(), nullptr});
    // Each rewarded display sends two events, a plain one and one that ends in where and reason:
    // "revive" and "lose" give af_reward_revive_lose. With null parameters, as in the next
    // display, both parts are empty but their underscores stay, giving af_reward__.
    AdsManager::Rewarded()->Events.OnDisplayed->Emit(
        {{}, AdsPlacement(), Nimbo::AdsSystem::Core::ParametersWhereReason::CreateOrNull("revive", "lose")});
    AdsManager::Rewarded()->Events.OnDisplayed->Emit({{}, AdsPlacement(), nullptr});
    EXPECT_EQ(Events("cloud.analytics"), (Texts{
                                             "LogEvent(name: \"af_inters_successfullyloaded\")",
                                             "LogEvent(name: \"af_rewarded_successfullyloaded\")",
                                             "LogEvent(name: \"af_AOA\")",
                                             "LogEvent(name: \"af_inters\")",
                                             "LogEvent(name: \"af_rewarded_displayed\")",
                                             "LogEvent(name: \"af_reward_revive_lose\")",
                                             "LogEvent(name: \"af_rewarded_displayed\")",
                                             "LogEvent(name: \"af_reward__\")",
                                         }));
    // The attribution names are not the cloud ones throughout: an interstitial display is
    // af_inters in the cloud but af_inters_displayed here, and the where-and-reason event has the
    // longer prefix af_rewarded_displayed_.
    EXPECT_EQ(Events("attribution"), (Texts{
                                         "SendEvent(name: \"af_inters_successfullyloaded\")",
                                         "SendEvent(name: \"af_rewarded_successfullyloaded\")",
                                         "SendEvent(name: \"af_AOA\")",
                                         "SendEvent(name: \"af_inters_displayed\")",
                                         "SendEvent(name: \"af_rewarded_displayed\")",
                                         "SendEvent(name: \"af_rewarded_displayed_revive_lose\")",
                                         "SendEvent(name: \"af_rewarded_displayed\")",
                                         "SendEvent(name: \"af_rewarded_displayed__\")",
                                     }));
    // Displays are counted, not events: two rewarded displays sent four cloud events yet count 2.
    // Both counters stay below 3, the first milestone, so the exact lists above hold no watch_
    // event.
    EXPECT_EQ(TrackingDI::InterDisplayedCount(), 1);
    EXPECT_EQ(TrackingDI::RewardedDisplayedCount(), 2);
}

TEST_F(AnalyticsTest, DisplayMilestonesAreSentOnceOverTheAppsLifeAcrossRestarts) {
    Start(true);
    // Displays also send their ordinary af_ events, so the milestones are picked out by name from
    // everything recorded since the last clear.
    const auto milestones = [this] {
        Texts found;
        for (const std::string& text : Events("cloud.analytics"))
            if (text.find("watch_") != std::string::npos) found.push_back(text);
        return found;
    };
    const auto inter = [] { AdsManager::Interstitial()->Events.OnDisplayed->Emit({{}, AdsPlacement(), nullptr}); };
    const auto rewarded = [] { AdsManager::Rewarded()->Events.OnDisplayed->Emit({{}, AdsPlacement(), nullptr}); };
    // Two displays of each format leave both counters one short of the first milestone.
    inter();
    inter();
    rewarded();
    rewarded();
    EXPECT_TRUE(milestones().empty());

    // The stored count of 2 has to outlive the restart: the next interstitial is then the third,
    // while a counter begun again at 0 would stand at 1 and send nothing.
    Restart(true);
    inter();
    EXPECT_EQ(milestones(), (Texts{"LogEvent(name: \"watch_inter_3\")"})) << "the third of the app's life";
    // Without this the watch_inter_3 already recorded would still be found after the fourth
    // display.
    calls.Clear();
    inter();
    EXPECT_TRUE(milestones().empty()) << "the fourth sends none";
    // Four interstitials have been shown by now, but this is the third rewarded display, so a
    // shared counter would miss the milestone.
    rewarded();
    EXPECT_EQ(milestones(), (Texts{"LogEvent(name: \"watch_rw_3\")"})) << "counted on rewarded displays only";

    // The count before the display is given, so a row starting from 4 tests the fifth display.
    // Counts 12 and 15 are milestones for interstitials only, and 16 is one for neither format.
    const struct {
        int from;
        Texts inter;
        Texts rewarded;
    } cases[] = {{4, {"LogEvent(name: \"watch_inter_5\")"}, {"LogEvent(name: \"watch_rw_5\")"}},
                 {9, {"LogEvent(name: \"watch_inter_10\")"}, {"LogEvent(name: \"watch_rw_10\")"}},
                 {11, {"LogEvent(name: \"watch_inter_12\")"}, {}},
                 {14, {"LogEvent(name: \"watch_inter_15\")"}, {}},
                 {15, {}, {}}};
    for (const auto& c : cases) {
        // Setting the counters directly lets a row jump to its starting count, and both are set
        // because each row shows one ad of each format.
        TrackingDI::SetInterDisplayedCount(c.from);
        TrackingDI::SetRewardedDisplayedCount(c.from);
        calls.Clear();
        inter();
        EXPECT_EQ(milestones(), c.inter) << c.from;
        calls.Clear();
        rewarded();
        EXPECT_EQ(milestones(), c.rewarded) << c.from;
    }
}

TEST_F(AnalyticsTest, TheTrackersListenOnlyOnceTheAdsStartedAndUntilTheirObjectGoes) {
    Start();
    // The tracker is created a frame before the ads manager exists, so it has to wait for the ads
    // rather than find them ready.
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Trackers");
    (void)object->AddComponent<Tracker>();
    Step(1);
    engine::Ref<engine::SceneObject> adsObject = engine::SceneObject::Create("Ads Manager");
    (void)adsObject->AddComponent<AdsManager>();
    AdsManager::Events().OnAdsPaid->Emit(Paid("admob"));
    EXPECT_TRUE(calls.Texts("attribution").empty()) << "the ads have not started";
    ASSERT_GT(StepUntil([] { return AdsManager::IsInitialized(); }), 0);
    AdsManager::Events().OnAdsPaid->Emit(Paid("admob"));
    // The calls were not cleared since the early impression, so exactly one also proves that it
    // was dropped, not held back and sent once the ads started.
    EXPECT_EQ(calls.Of("attribution", "LogAdRevenue").size(), 1u);
    engine::Destroy(object);
    // A frame passes after Destroy before the next impression, so the check is about a tracker
    // that is gone, not one still being removed.
    Step(1);
    calls.Clear();
    AdsManager::Events().OnAdsPaid->Emit(Paid("admob"));
    EXPECT_TRUE(calls.Texts("attribution").empty());
}

}  // namespace
}  // namespace services::test
