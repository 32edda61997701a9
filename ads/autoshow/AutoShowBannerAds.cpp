/*
 * Requests a collapsible banner once the facade is ready and records a success in a per-run flag
 * shared by the copies. OnStart respects that flag, while ForceShow starts the routine regardless.
 */
#include "ads/autoshow/AutoShowBannerAds.h"

#include "ads/AdsManager.h"
#include "ads/core/AdsUtility.h"
#include "engine/Waits.h"
#include "framework/common/RunScope.h"

namespace Nimbo::AdsSystem {

namespace {

struct Shown {
    bool value = false;
};

PerRun<Shown>& ShownThisRun() {
    static PerRun<Shown> shown;
    return shown;
}

}  // namespace

bool AutoShowBannerAds::Showed() {
    return ShownThisRun().Get().value;
}

void AutoShowBannerAds::OnStart() {
    if (!Showed() && forceShow) (void)StartRoutine(ShowRoutine(), "AutoShowBannerAds");
}

void AutoShowBannerAds::ForceShow() {
    (void)StartRoutine(ShowRoutine(), "AutoShowBannerAds");
}

engine::Routine AutoShowBannerAds::ShowRoutine() {
    const engine::WaitRealSeconds step{0.5f};
    while (AdsManager::Instance() == nullptr || !AdsManager::IsInitialized()) co_await step;
    CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner();
    if (banner == nullptr) co_return;
    banner->Show(AdsSystemUtility::CurrentSceneNameToWhereParameter(), reason)
        ->OnFinish([](const auto& token) {
            // A token that ended without a result leaves the flag as it was. The lambda captures
            // nothing of this component, so it can run after the component is gone.
            if (token->HasResulted() && token->Result() == ShowCollapsibleBannerResult::Success)
                ShownThisRun().Get().value = true;
        });
}

}  // namespace Nimbo::AdsSystem
