/*
 * Connects each format tag to the running ads objects: LiveEvents goes through the facade to the
 * format's manager, and ServiceOf picks the format's service from a given network. The bodies need
 * the full AdsManager and AdsService types, which the tags' header does not include. The network
 * id lookups at the end resolve a Ref first and accept that it may be empty.
 */
#include "ads/core/AdsFormats.h"

#include "ads/AdsManager.h"
#include "ads/AdsService.h"
#include "ads/core/AdsReadyData.h"

namespace Nimbo::AdsSystem {

namespace {

// The return type follows the manager's own Events member, so one helper serves all six formats.
// Callers must test for null before using the result.
template <class Manager>
auto EventsOf(Manager* manager) -> decltype(&manager->Events) {
    return manager != nullptr ? &manager->Events : nullptr;
}

}  // namespace

InterstitialFormat::Events* InterstitialFormat::LiveEvents() {
    return EventsOf(AdsManager::Interstitial());
}
RewardedFormat::Events* RewardedFormat::LiveEvents() {
    return EventsOf(AdsManager::Rewarded());
}
AppOpenFormat::Events* AppOpenFormat::LiveEvents() {
    return EventsOf(AdsManager::AppOpen());
}
BannerFormat::Events* BannerFormat::LiveEvents() {
    return EventsOf(AdsManager::Banner());
}
CollapsibleBannerFormat::Events* CollapsibleBannerFormat::LiveEvents() {
    return EventsOf(AdsManager::CollapsibleBanner());
}
MRecFormat::Events* MRecFormat::LiveEvents() {
    return EventsOf(AdsManager::MRec());
}

// Takes and returns references, so unlike LiveEvents there is no null answer: the caller must
// already hold a live network.
InterstitialFormat::Service& InterstitialFormat::ServiceOf(AdsService& network) {
    return network.Interstitial();
}
RewardedFormat::Service& RewardedFormat::ServiceOf(AdsService& network) {
    return network.Rewarded();
}
AppOpenFormat::Service& AppOpenFormat::ServiceOf(AdsService& network) {
    return network.AppOpen();
}
BannerFormat::Service& BannerFormat::ServiceOf(AdsService& network) {
    return network.Banner();
}
CollapsibleBannerFormat::Service& CollapsibleBannerFormat::ServiceOf(AdsService& network) {
    return network.CollapsibleBanner();
}
MRecFormat::Service& MRecFormat::ServiceOf(AdsService& network) {
    return network.MRec();
}

// The Ref is resolved on every call, so the same data can name its network now and give an empty
// text later.
std::string AdsReadyData::AdsServiceId() const {
    const AdsService* service = adsService.Get();
    return service != nullptr ? service->ServiceId() : std::string();
}

namespace detail {
std::string ServiceIdOf(const engine::Ref<AdsService>& service) {
    const AdsService* network = service.Get();
    return network != nullptr ? network->ServiceId() : std::string();
}
}  // namespace detail

}  // namespace Nimbo::AdsSystem
