/*
 * Puts a button's action behind a rewarded ad: the click either runs the base class's click
 * directly or leaves it to the callback of the show.
 */
#include "ads/overlays/AdsButton.h"

#include "ads/AdsManager.h"
#include "engine/Ref.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"

void AdsButton::InvokeOnClick() {
    AnalyticsLogEventLibrary::Firebase_Rewarded_LogicGame();
    AnalyticsLogEventLibrary::AppsFlyer_Reward_LogicGame();
    if (isNoAds) {
        ButtonBase::InvokeOnClick();
        return;
    }
    Nimbo::AdsSystem::RewardedAdsManager* rewarded = Nimbo::AdsSystem::AdsManager::Rewarded();
    if (rewarded == nullptr) return;
    // The ad may end after the button is destroyed, so the callback keeps a reference and asks it
    // again instead of using this.
    const engine::Ref<AdsButton> self = this;
    rewarded->Show(where, reason)->OnFinish([self](const auto& token) {
        AdsButton* button = self.Get();
        if (button == nullptr || !token->HasResulted()) return;
        if (token->Result() == Nimbo::AdsSystem::ShowRewardedResult::Finished)
            button->ButtonBase::InvokeOnClick();
    });
}
