/*
 * Fills each format slot with a not-supported service, so the base getters have an object to
 * return, and wraps the network's own start and stop hooks.
 */
#include "ads/AdsService.h"

#include <exception>

#include "engine/Log.h"

namespace Nimbo::AdsSystem {

AdsService::AdsService()
    : interstitial_(std::make_unique<InterstitialAdsService_NotSupport>()),
      rewarded_(std::make_unique<RewardedAdsService_NotSupport>()),
      banner_(std::make_unique<BannerAdsService_NotSupport>()),
      appOpen_(std::make_unique<AppOpenAdsService_NotSupport>()),
      native_(std::make_unique<NativeAdsService_NotSupport>()),
      mRec_(std::make_unique<MRecAdsService_NotSupport>()),
      collapsibleBanner_(std::make_unique<CollapsibleBannerAdsService_NotSupport>()) {}

AdsService::~AdsService() = default;

const std::vector<SubAdsService*>& AdsService::GetAllSubAdsService() {
    // The virtual getters are asked once and their addresses kept, so an override has to go on
    // returning the same object.
    if (internal_ListSubAdsService.empty()) {
        internal_ListSubAdsService = {&Banner(), &Interstitial(), &Rewarded(),         &AppOpen(),
                                      &Native(), &MRec(),         &CollapsibleBanner()};
    }
    return internal_ListSubAdsService;
}

std::shared_ptr<WaitToken<bool>> AdsService::Initialize() {
    // Done before the network's own code runs, so a sub-service can already reach its network
    // during ExecuteInitialize.
    for (SubAdsService* service : GetAllSubAdsService()) service->AdsService = this;
    return ExecuteInitialize();
}

void AdsService::Terminate() {
    try {
        ExecuteTerminate();
    } catch (...) {
        // Stops here so that AdsManager's loop goes on to terminate the remaining networks.
        engine::Log::Exception(std::current_exception(), this);
    }
}

}  // namespace Nimbo::AdsSystem
