/*
 * Turns the OnAfterShow results of the interstitial and rewarded managers into daily amounts in
 * UEHistory. Each manager present at start gets its own subscription, bound to the owner and also
 * kept in subscriptions_ so that OnDestroy can end it.
 */
#include "ads/autoshow/RecordTotalAdsWatched.h"

#include "ads/AdsManager.h"
#include "data/stats/UEHLibrary.h"
#include "data/stats/UEHistory.h"
#include "framework/rx/Disposable.h"
#include "framework/rx/SubscribeExtension.h"

using Nimbo::UserEventHistorySystem::UEHistory;
using Nimbo::UserEventHistorySystem::UEHLibrary;

namespace Nimbo::AdsSystem {

void RecordTotalAdsWatched::OnStart() {
    using RxSystem::SubscribeExtension;
    if (InterstitialAdsManager* interstitial = AdsManager::Interstitial()) {
        subscriptions_.push_back(SubscribeExtension::SubscribeUntilDestroy(
            *interstitial->PhaseEvents.OnAfterShow,
            [](const OnAfterShowInterstitialData& e) {
                // A skipped interstitial counts as watched, a skipped rewarded ad does not: two
                // skipped and one finished add 3 here but only 1 in the rewarded handler.
                if (e.showResult == ShowInterstitialResult::Skipped ||
                    e.showResult == ShowInterstitialResult::Finished)
                    UEHistory::PlusAmountToday(UEHLibrary::watch_inter_ads, 1.0f);
            },
            &Owner()));
    }
    if (RewardedAdsManager* rewarded = AdsManager::Rewarded()) {
        subscriptions_.push_back(SubscribeExtension::SubscribeUntilDestroy(
            *rewarded->PhaseEvents.OnAfterShow,
            [](const OnAfterShowRewardedData& e) {
                if (e.showResult == ShowRewardedResult::Finished)
                    UEHistory::PlusAmountToday(UEHLibrary::watch_rewarded_ads, 1.0f);
            },
            &Owner()));
    }
}

void RecordTotalAdsWatched::OnDestroy() {
    // The subscriptions are bound to Owner(), not to this component, so they are disposed here
    // explicitly.
    for (const RxSystem::DisposablePtr& subscription : subscriptions_)
        if (subscription) subscription->Dispose();
    subscriptions_.clear();
}

}  // namespace Nimbo::AdsSystem
