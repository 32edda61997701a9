#pragma once
// LuckyWheelUI: the lucky wheel's popup (a stacked popup of the merge HUD, opened from the home panel).
//
//   idle      the free-spin group while a free spin is left, else the paid group: the 350-coin spin, the
//             rewarded-ad spin and the cool-down label (its completion grants the spin and redraws)
//   spinning  the spin buttons hidden, all UI input blocked and the back key held; the reward was picked
//             by the weights before the spin, which rests on it (SpinWheel)
//   result    the result popup: title, reward cell and glow revealed in turn (input blocked for its first
//             2.8 s of game time), then the ×2 claim (after a finished rewarded ad) and the plain claim
//   idle      again after a claim, which pays the reward with its coin notice
//
// A spin's cost is paid when it starts (a free spin, 350 coins, or a watched ad); fewer than 350 coins
// open the shop's coin section instead. Each opening turns the wheel back to 0; the back key does nothing
// while the result popup is up. Built from "UI/Layouts/Merge/Lucky Wheel Popup". Main thread only.
#include <memory>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/wheel/LuckyWheelData.h"
#include "meta/wheel/SpinWheel.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class RewardItemView;
class RewardedAdButton;
class UITimeResetUnderOneDay;

// One segment's view: its reward's icon and amount.
class LuckyWheelItem final : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtAmount;

    void UpdateUI(const ItemClaim& reward);

protected:
    void OnCloned(const engine::CloneMap& map) override {
        icon = map.Map(icon);
        txtAmount = map.Map(txtAmount);
    }
};

class LuckyWheelUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Lucky Wheel Popup";

    engine::Ref<engine::SceneObject> spin;
    engine::Ref<ButtonBase> btnSpin;
    engine::Ref<ButtonBase> btnSpinCoin;
    engine::Ref<RewardedAdButton> btnSpinByAds;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<UITimeResetUnderOneDay> lifeTime;
    engine::Ref<engine::SceneObject> normalGroup;
    engine::Ref<engine::SceneObject> adsGroup;
    std::vector<engine::Ref<LuckyWheelItem>> items;
    engine::Ref<engine::SceneObject> rewardGroup;
    engine::Ref<engine::Image> rewardTitle;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::SceneObject> glow;
    engine::Ref<RewardItemView> reward;
    engine::Ref<RewardedAdButton> btnClaimX2;
    engine::Ref<ButtonBase> btnClaim;
    std::unique_ptr<SpinWheel> wheel;
    engine::Ref<LuckyWheelData> model;
    int rewardIndex = 0;

    static engine::Ref<LuckyWheelUI> Build(engine::RectTransform& parent, engine::Ref<LuckyWheelData> model);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;
    void PhysicalBack() override;

    void ButtonSpin_OnClick();
    void ButtonSpinCoin_OnClick();
    void SpinByAds();
    void ForceSpin();
    void ClaimReward();
    void ClaimX2Reward();
    void SetStateGroup();
    void ShowResultPopup(int index);
    bool IsSpinning() const { return spinning_.IsRunning(); }

private:
    void SetupWheel();
    void SetupItem();
    void OnSpinComplete(int index);
    void OnCooldownComplete();
    // The shown reward paid `multi` times, then the reward popup closes; nothing while it is hidden.
    void Claim(int multi);
    void CloseRewardPopup();
    void ShowSpinButtons(bool shown);
    engine::Routine ResultTimeline();

    engine::RoutineHandle spinning_;
};
