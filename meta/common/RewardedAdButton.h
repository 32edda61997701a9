#pragma once
// RewardedAdButton: a panel-kit button that shows a rewarded ad (GameAds, tagged with `where` and
// `reason`) and runs its rewarded actions only when the ad was watched to the end (Finished); with
// `isNoAds` it runs them at once. Every press sends the rewarded-button events ("af_rewarded_logicgame" to
// the analytics facade, then to attribution), with or without an ad. A click while its ad is on its way is ignored, so one ad never pays
// twice and two ads are never asked for at once. The answer is dropped when the button is gone by then.
// Main thread only.
#include <string>

#include "engine/ui/UiEvent.h"
#include "ui/panel/ButtonBase.h"

// The where and reason texts a rewarded ad is tagged with (they come back in the ads' analytics events).
struct AdTag {
    std::string where;
    std::string reason;
};

class RewardedAdButton final : public ButtonBase {
public:
    std::string where;
    std::string reason;
    bool isNoAds = false;
    engine::UiEvent<> onRewarded;

    // Puts a rewarded-ad button in place of the layout's panel-kit button on `node` (same click scale and
    // sound kind), tagged with `tag`.
    static engine::Ref<RewardedAdButton> Replace(engine::SceneObject& node, const AdTag& tag);

    void SetNoAds(bool noAds) { isNoAds = noAds; }
    void AddRewardedAction(Action action) { onRewarded.AddListener(std::move(action)); }
    bool IsWaitingForAd() const { return waiting_; }

protected:
    void OnCreate() override;

private:
    void Clicked();

    bool waiting_ = false;
};
