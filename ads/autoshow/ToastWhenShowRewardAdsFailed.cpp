/*
 * Links the rewarded manager's OnAfterShow event to a toast through a single subscription, made at
 * start and disposed on destroy. The text is read when the event arrives, so a later change to
 * message takes effect.
 */
#include "ads/autoshow/ToastWhenShowRewardAdsFailed.h"

#include "ads/AdsManager.h"
#include "framework/rx/Disposable.h"
#include "framework/rx/SubscribeExtension.h"
#include "ui/toast/ToastMultiple.h"

namespace Nimbo::AdsSystem {

void ToastWhenShowRewardAdsFailed::OnStart() {
    RewardedAdsManager* rewarded = AdsManager::Rewarded();
    if (rewarded == nullptr) return;
    subscription_ = RxSystem::SubscribeExtension::SubscribeUntilDestroy(
        *rewarded->PhaseEvents.OnAfterShow,
        [this](const OnAfterShowRewardedData& e) {
            if (e.showResult == ShowRewardedResult::NoAdsServiceReady ||
                e.showResult == ShowRewardedResult::Failed)
                ToastSystem::ToastMultiple::Show(message);
        },
        &Owner());
}

void ToastWhenShowRewardAdsFailed::OnDestroy() {
    // The handler reads message through this, so the subscription must end with the component.
    if (subscription_) subscription_->Dispose();
    subscription_ = nullptr;
}

}  // namespace Nimbo::AdsSystem
