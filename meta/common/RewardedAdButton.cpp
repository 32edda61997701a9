/*
 * Sends a press either straight to onRewarded or through GameAds, whose answer comes back in a
 * callback. The waiting_ flag spans the time between request and answer.
 */
#include "meta/common/RewardedAdButton.h"

#include "meta/common/GameAds.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/common/Seam.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"

engine::Ref<RewardedAdButton> RewardedAdButton::Replace(engine::SceneObject& node, const AdTag& tag) {
    float scale = 0.95f;
    ButtonType type = ButtonType::Normal;
    // The settings are read before the old button is destroyed, and it is destroyed at once so
    // that the node does not carry two buttons. Nothing else of the old button is carried over,
    // its listeners included.
    if (ButtonBase* plain = node.GetComponent<ButtonBase>()) {
        scale = plain->clickScale;
        type = plain->buttonType;
        engine::DestroyImmediate(plain);
    }
    engine::Ref<RewardedAdButton> button = node.AddComponent<RewardedAdButton>();
    button->clickScale = scale;
    button->buttonType = type;
    button->where = tag.where;
    button->reason = tag.reason;
    return button;
}

void RewardedAdButton::OnCreate() {
    ButtonBase::OnCreate();
    AddEvent(Action(this, &RewardedAdButton::Clicked));
}

void RewardedAdButton::Clicked() {
    // Every press of a rewarded-ad button is counted, with or without an ad.
    AnalyticsLogEventLibrary::Firebase_Rewarded_LogicGame();
    AnalyticsLogEventLibrary::AppsFlyer_Reward_LogicGame();
    if (isNoAds) {
        onRewarded.Invoke();
        return;
    }
    if (waiting_) return;
    // Set before the request: an answer given before ShowRewarded returns would otherwise be
    // overwritten and the button stay blocked.
    waiting_ = true;
    const engine::Ref<RewardedAdButton> self(this);
    Nimbo::Seam<GameAds>::Get().ShowRewarded(where, reason, [self](GameAds::Result result) {
        RewardedAdButton* button = self.Get();
        if (button == nullptr) return;
        // Cleared for every result, so an ad that was not finished can be asked for again.
        button->waiting_ = false;
        if (result == GameAds::Result::Finished) button->onRewarded.Invoke();
    });
}
