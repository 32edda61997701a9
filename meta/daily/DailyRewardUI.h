#pragma once
// DailyRewardUI: the daily reward's popup (a stacked popup of the merge HUD, from the home panel and the
// mode panel): the seven days of the track, today's marked while it may be claimed, the claimed ones
// under their mark, the later ones locked. The claim button reads "CLAIM" while today's day may be
// claimed and "COLLECTED" (disabled) otherwise; the ×2 claim (after a finished rewarded ad) shows only
// while it may. A claim closes the popup, opens the reward list over the day's rewards (its coins fly
// when the list closes) and pays them. Built from "UI/Layouts/Merge/Daily Reward Popup". Main thread only.
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "meta/daily/DailyRewardData.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class RewardedAdButton;

class DailyRewardItemView final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> frameSelected;
    engine::Ref<engine::SceneObject> ovelay;
    engine::Ref<engine::SceneObject> getIt;
    engine::Ref<engine::SceneObject> lockGroup;
    std::vector<engine::Ref<engine::Image>> icon;
    std::vector<engine::Ref<engine::Text>> txtAmount;
    std::vector<float> slotX;  // the designer places of the reward slots (a lone reward is centred)
    int index = 0;

    // With c the track's next day: today's frame and "get it" while i = c and claimable; the claimed mark
    // for i < c; the lock for i > c, or i = c when not claimable. Each reward's icon and amount (none
    // for 0); reward slots beyond the day's rewards are hidden.
    void UpdateUI(const DailyRewardDayInfo& info, bool claimable);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class DailyRewardUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Daily Reward Popup";

    std::vector<engine::Ref<DailyRewardItemView>> Items;
    engine::Ref<ButtonBase> btnClaim;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<RewardedAdButton> btnClaimX2;
    engine::Ref<engine::SceneObject> effect;
    engine::Ref<DailyRewardData> model;
    // The designer places of the claim buttons on their row: the plain claim moves to the row's middle
    // while it is the only one shown.
    float claimX = 0.0f;
    float claimX2X = 0.0f;

    static engine::Ref<DailyRewardUI> Build(engine::RectTransform& parent, engine::Ref<DailyRewardData> model);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;
    void ClaimReward();
    void ClaimX2Reward();

private:
    void Claim(int multi);
};
