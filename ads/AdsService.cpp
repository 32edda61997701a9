/*
 * Gives a network its seven default sub-services and wraps its start in a token that a time limit
 * can end. Initialize links the sub-services, calls the network's own ExecuteInitialize, then lets
 * the answer and the limit compete for one result. Terminate passes the shutdown on and keeps
 * exceptions inside.
 */
#include "ads/AdsService.h"

#include <exception>
#include <string>

#include "ads/core/AdsUtility.h"
#include "ads/core/SilenceWatch.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem {

// Fills every pointer, since the default getters dereference them without a check.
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
    // Built on demand, not in the constructor, where virtual calls would not reach a network's
    // overrides. The addresses are kept, so a getter must return the same object each time.
    if (internal_ListSubAdsService.empty()) {
        internal_ListSubAdsService = {&Banner(), &Interstitial(), &Rewarded(),         &AppOpen(),
                                      &Native(), &MRec(),         &CollapsibleBanner()};
    }
    return internal_ListSubAdsService;
}

std::shared_ptr<WaitToken<bool>> AdsService::Initialize() {
    // Linked before the start, so a network can already use the back-references inside
    // ExecuteInitialize.
    for (SubAdsService* service : GetAllSubAdsService()) service->AdsService = this;
    std::shared_ptr<WaitToken<bool>> started = ExecuteInitialize();
    // A null token is passed on as it is; AdsManager counts it as a failed start.
    if (!started || started->IsFinished()) return started;
    // The caller's token: the network's answer, or false when it stays silent; a late answer is ignored.
    auto bounded = std::make_shared<WaitToken<bool>>();
    started->OnFinish([bounded](const std::shared_ptr<WaitToken<bool>>& answered) {
        if (!bounded->IsFinished()) bounded->SetResult(answered->HasResulted() && answered->Result());
    });
    (void)RxSystem::NimboRx::RunRoutine(
        EndIfSilent(bounded, nullptr, AdsConst::silentStartLimitSeconds, false,
                    engine::Concat({"AdsService ", ServiceId(), " did not report its start within ",
                                    std::to_string(static_cast<int>(AdsConst::silentStartLimitSeconds)),
                                    " s; it counts as failed to start"})));
    return bounded;
}

// Nothing escapes, so AdsManager::OnDestroy goes on to the next network and still releases its
// claim.
void AdsService::Terminate() {
    try {
        ExecuteTerminate();
    } catch (...) {
        engine::Log::Exception(std::current_exception(), this);
    }
}

}  // namespace Nimbo::AdsSystem
