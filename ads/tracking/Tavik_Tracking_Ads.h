#pragma once
// Tavik_Tracking_Ads: the analytics trackers of the ads, a component of a boot-scene object that is kept
// across scene loads (it tracks only while its object lives).
//
// When its object starts it waits for the ads facade's initialisation (AdsManager::OnInitialized), then
// listens, until its object is destroyed, to:
//   - every paid impression (AdsManager::Events().OnAdsPaid): the cloud event "ad_impression" straight to
//     the cloud SDK (no facade check, no user-property refresh) with "ad_platform", "ad_source",
//     "ad_unit_name", "ad_format", "placement" (text), "value" (floating) and "currency" (text), then the
//     attribution SDK's ad revenue, the revenue and currency passed on as the network reported them;
//   - the interstitial's and the rewarded ad's validation (an attempt event unless the result is Pending
//     or NotEnoughCondition), loads and displays, and the app-open ad's displays.
// A display adds one to its saved counter (TrackingDI) and sends the display-count milestone when the new
// count is one of the milestones (interstitial 3, 5, 7, 10, 12, 15; rewarded 3, 5, 7, 10).
// Deliveries come on the main thread (the ads' subjects post there).
#include <string_view>

#include "engine/Component.h"

namespace Nimbo::AdsSystem {
struct OnAdsPaidData;
}

namespace Nimbo::AnalyticsSystem {

class Tavik_Tracking_Ads final : public engine::Component {
public:
    // The handlers, public so that the subscriptions and a test call the same code.
    static void OnAdsPaid(const AdsSystem::OnAdsPaidData& data);
    static void OnInterstitialValidated(bool counts);
    static void OnInterstitialLoaded();
    static void OnInterstitialDisplayed();
    static void OnRewardedValidated(bool counts);
    static void OnRewardedLoaded();
    // `where` and `reason` are the show's tags; a missing one is empty ("af_reward__").
    static void OnRewardedDisplayed(std::string_view where, std::string_view reason);
    static void OnAppOpenDisplayed();

protected:
    void OnStart() override;

private:
    void Subscribe();
};

}  // namespace Nimbo::AnalyticsSystem
