/*
 * Reports ad activity to analytics and attribution: paid impressions, attempts, loads and
 * displays. Once the ads facade is initialised, the component subscribes to its event streams, and
 * small captureless lambdas pass each event to a handler that needs no instance. Interstitial and
 * rewarded displays also advance counters kept through TrackingDI, and certain counts send an
 * extra milestone event. The subscriptions are bound to the owning object, so the handlers run on
 * its behalf and keep no state in the component.
 */
#include "ads/tracking/Tavik_Tracking_Ads.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "framework/rx/SubscribeExtension.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/cloud/Analytics.h"
#include "ads/tracking/TrackingDI.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"

namespace Nimbo::AnalyticsSystem {
namespace {

using AdsSystem::AdsManager;
using RxSystem::SubscribeExtension;

// Display counts that earn an event of their own. The number becomes part of the event name, so
// editing an entry changes which names reach the reports.
constexpr std::array kInterMilestones{3, 5, 7, 10, 12, 15};
constexpr std::array kRewardedMilestones{3, 5, 7, 10};

// Matches exactly, not "at least": with 3, 5, 7 in the list, a count of 5 matches and 6 does not.
// This relies on the callers raising the count by one per display, since a larger step could jump
// over a milestone.
template <size_t N>
bool IsMilestone(const std::array<int, N>& milestones, int32_t count) {
    return std::find(milestones.begin(), milestones.end(), count) != milestones.end();
}

// An attempt is a show that got past the guard and the conditions.
template <class Result>
bool CountsAsAttempt(Result result) {
    // Every other result counts, including those of shows that failed for another reason. The
    // template accepts any result type with these two enumerators.
    return result != Result::Pending && result != Result::NotEnoughCondition;
}

// One more, saturating: a counter at the 32-bit limit stays there instead of wrapping to a milestone.
int32_t Next(int32_t count) {
    return count == INT32_MAX ? count : count + 1;
}

// Compares the service id exactly, case included. An unknown id is logged as an error and still
// yields a value, so the revenue record goes out under AppLovinMax.
sdk::attribution::Mediation MediationOf(const std::string& serviceId) {
    if (serviceId == "applovin") return sdk::attribution::Mediation::AppLovinMax;
    if (serviceId == "admob") return sdk::attribution::Mediation::AdMob;
    engine::Log::Error("Not code for adsServiceId: " + serviceId);
    return sdk::attribution::Mediation::AppLovinMax;
}

}  // namespace

// Subscribing waits for the facade's initialisation, because the format managers are looked up at
// that moment. The callback holds a Ref instead of a raw this; if Get() gives null, the cast gives
// null too and nothing is subscribed.
void Tavik_Tracking_Ads::OnStart() {
    const engine::Ref<engine::Object> self(this);
    AdsManager::OnInitialized([self] {
        if (auto* tracker = dynamic_cast<Tavik_Tracking_Ads*>(self.Get())) tracker->Subscribe();
    });
}

void Tavik_Tracking_Ads::Subscribe() {
    const engine::Ref<engine::Object> owner(&Owner());
    (void)SubscribeExtension::SubscribeUntilDestroy(
        AdsManager::Events().OnAdsPaid, [](const AdsSystem::OnAdsPaidData& data) { OnAdsPaid(data); }, owner);
    // A format without a manager is skipped and the others still subscribe. The lookup happens
    // only here, so a manager created afterwards would go untracked.
    if (AdsSystem::InterstitialAdsManager* inter = AdsManager::Interstitial()) {
        (void)SubscribeExtension::SubscribeUntilDestroy(
            inter->PhaseEvents.OnAfterValidate,
            [](const AdsSystem::OnAfterValidateInterstitialData& data) {
                OnInterstitialValidated(CountsAsAttempt(data.validateResult));
            },
            owner);
        (void)SubscribeExtension::SubscribeUntilDestroy(
            inter->Events.OnLoaded, [](const AdsSystem::OnInterstitialLoadedData&) { OnInterstitialLoaded(); },
            owner);
        (void)SubscribeExtension::SubscribeUntilDestroy(
            inter->Events.OnDisplayed,
            [](const AdsSystem::OnInterstitialDisplayedData&) { OnInterstitialDisplayed(); }, owner);
    }
    if (AdsSystem::RewardedAdsManager* rewarded = AdsManager::Rewarded()) {
        (void)SubscribeExtension::SubscribeUntilDestroy(
            rewarded->PhaseEvents.OnAfterValidate,
            [](const AdsSystem::OnAfterValidateRewardedData& data) {
                OnRewardedValidated(CountsAsAttempt(data.validateResult));
            },
            owner);
        (void)SubscribeExtension::SubscribeUntilDestroy(
            rewarded->Events.OnLoaded, [](const AdsSystem::OnRewardedLoadedData&) { OnRewardedLoaded(); }, owner);
        (void)SubscribeExtension::SubscribeUntilDestroy(
            rewarded->Events.OnDisplayed,
            [](const AdsSystem::OnRewardedDisplayedData& data) {
                // A missing place or reason becomes an empty string. The handler takes views,
                // which it uses only during the call, so temporaries are fine here.
                OnRewardedDisplayed(data.Where().value_or(""), data.Reason().value_or(""));
            },
            owner);
    }
    if (AdsSystem::AppOpenAdsManager* appOpen = AdsManager::AppOpen()) {
        (void)SubscribeExtension::SubscribeUntilDestroy(
            appOpen->Events.OnDisplayed, [](const AdsSystem::OnAppOpenDisplayedData&) { OnAppOpenDisplayed(); },
            owner);
    }
}

// Sends one payment to two receivers, with revenue and currency passed on unconverted. The service
// name labels the platform in analytics, while the service id selects the mediation for
// attribution.
void Tavik_Tracking_Ads::OnAdsPaid(const AdsSystem::OnAdsPaidData& data) {
    // A network that fills no placement key reports it empty; the parameter is still sent, as text.
    sdk::cloud::Analytics::Get().LogEvent("ad_impression", {{"ad_platform", data.adsServiceName},
                                                            {"ad_source", data.adsNetworkName},
                                                            {"ad_unit_name", data.adsUnitId},
                                                            {"ad_format", data.adsFormat},
                                                            {"placement", data.adsPlacementKey},
                                                            {"value", data.revenue},
                                                            {"currency", data.currency}});
    sdk::attribution::Attribution::Get().LogAdRevenue(
        data.adsNetworkName, MediationOf(data.adsServiceId), data.revenue, data.currency,
        {{"ad_type", data.adsFormat}, {"ad_unit", data.adsUnitId}, {"placement", data.adsPlacementKey}});
}

void Tavik_Tracking_Ads::OnInterstitialValidated(bool counts) {
    if (counts) AnalyticsLogEventLibrary::LogEvent("inter_attempt", true);
}

void Tavik_Tracking_Ads::OnInterstitialLoaded() {
    AnalyticsLogEventLibrary::LogEvent("af_inters_successfullyloaded", true);
    AnalyticsLogEventLibrary::AppsFlyerSendEvent("af_inters_successfullyloaded");
}

void Tavik_Tracking_Ads::OnInterstitialDisplayed() {
    // The new count is stored before any event is sent, and the same value drives the milestone
    // check: a stored 4 becomes 5 and also sends "watch_inter_5", the next display stores 6 and
    // sends no milestone.
    const int32_t count = Next(TrackingDI::InterDisplayedCount());
    TrackingDI::SetInterDisplayedCount(count);
    AnalyticsLogEventLibrary::LogEvent("af_inters", true);
    AnalyticsLogEventLibrary::AppsFlyerSendEvent("af_inters_displayed");
    if (IsMilestone(kInterMilestones, count))
        AnalyticsLogEventLibrary::LogEvent("watch_inter_" + std::to_string(count), true);
}

void Tavik_Tracking_Ads::OnRewardedValidated(bool counts) {
    if (counts) AnalyticsLogEventLibrary::LogEvent("reward_attempt", true);
}

void Tavik_Tracking_Ads::OnRewardedLoaded() {
    AnalyticsLogEventLibrary::LogEvent("af_rewarded_successfullyloaded", true);
    AnalyticsLogEventLibrary::AppsFlyerSendEvent("af_rewarded_successfullyloaded");
}

void Tavik_Tracking_Ads::OnRewardedDisplayed(std::string_view where, std::string_view reason) {
    const int32_t count = Next(TrackingDI::RewardedDisplayedCount());
    TrackingDI::SetRewardedDisplayedCount(count);
    // The tags end up inside event names: "shop" and "coins" give "af_reward_shop_coins" and
    // "af_rewarded_displayed_shop_coins". With both empty the underscore remains, giving
    // "af_reward__".
    const std::string tags = std::string(where) + "_" + std::string(reason);
    AnalyticsLogEventLibrary::LogEvent("af_rewarded_displayed", true);
    AnalyticsLogEventLibrary::LogEvent("af_reward_" + tags, true);
    AnalyticsLogEventLibrary::AppsFlyerSendEvent("af_rewarded_displayed");
    AnalyticsLogEventLibrary::AppsFlyerSendEvent("af_rewarded_displayed_" + tags);
    if (IsMilestone(kRewardedMilestones, count))
        AnalyticsLogEventLibrary::LogEvent("watch_rw_" + std::to_string(count), true);
}

// App-open displays are reported without a counter, so they have no milestones.
void Tavik_Tracking_Ads::OnAppOpenDisplayed() {
    AnalyticsLogEventLibrary::LogEvent("af_AOA", true);
    AnalyticsLogEventLibrary::AppsFlyerSendEvent("af_AOA");
}

}  // namespace Nimbo::AnalyticsSystem
