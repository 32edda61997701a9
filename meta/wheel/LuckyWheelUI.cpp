/*
 * Assembles the lucky wheel popup from its layout and runs the loop of spin, result and claim.
 * Build resolves the nodes and calls AddEvent, which wires the buttons and creates the SpinWheel;
 * UpdateUI then puts the panel in its idle state. The three spin buttons meet in ForceSpin, whose
 * routine ends in OnSpinComplete with the segment reached. That index is kept in rewardIndex,
 * which ResultTimeline displays and Claim pays. Input blocking is shared with SpinWheel through
 * SceneLink, so the end of a spin and the closing of the panel both release it.
 */
#include "meta/wheel/LuckyWheelUI.h"

#include <cmath>
#include <string>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/claims/RewardConfigData.h"
#include "meta/claims/RewardItemView.h"
#include "meta/common/GameAds.h"
#include "meta/common/SceneLink.h"
#include "meta/common/MetaViews.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/countdown/UITimeReset.h"
#include "meta/shop/ShopPanel.h"
#include "ui/panel/ButtonBase.h"

namespace {

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

SceneLink& Hud() {
    return Nimbo::Seam<SceneLink>::Get();
}

// Turns a lookup result into a Ref; a missing node gives an empty Ref, so an incomplete layout
// leaves a field unset.
engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) {
    return object != nullptr ? engine::Ref<engine::SceneObject>(object) : engine::Ref<engine::SceneObject>();
}

// Pause between opening the result popup and the start of the title fade.
constexpr float kRevealSeconds = 0.3f;
constexpr float kTitleFadeSeconds = 0.2f;

}  // namespace

void LuckyWheelItem::UpdateUI(const ItemClaim& segment) {
    if (engine::Image* image = icon.Get()) image->SetSprite(RewardConfigData::GetRewardIcon(segment.Type));
    if (engine::Text* amount = txtAmount.Get()) amount->SetText(std::to_string(segment.Amount));
}

// Returns an empty Ref when the layout can't be built. A missing child node is tolerated: its
// field stays empty and the code using it skips it.
engine::Ref<LuckyWheelUI> LuckyWheelUI::Build(engine::RectTransform& parent, engine::Ref<LuckyWheelData> data) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    // Texts and numbers come from the layout's wheel node, with the literals below as fallbacks.
    const runtime::Json* values = Meta::Views::LayoutValues(kLayout, "Content/Wheel");
    AdTag spinTag{Meta::Views::Text(values, "spinWhere", "lucky_wheel"), Meta::Views::Text(values, "spinReason", "spin")};
    AdTag claimTag{Meta::Views::Text(values, "claimWhere", "lucky_wheel"),
                   Meta::Views::Text(values, "claimReason", "claim_x2")};
    // Both ad buttons are created in place of layout nodes before the panel component exists, so
    // their Refs are held in locals and assigned further down.
    engine::Ref<RewardedAdButton> byAds;
    if (engine::SceneObject* node = Node(*o, "Content/AdsGroup/BtnSpinByAds")) byAds = RewardedAdButton::Replace(*node, spinTag);
    engine::Ref<RewardedAdButton> x2;
    if (engine::SceneObject* node = Node(*o, "RewardGroup/Panel/BtnClaimX2")) x2 = RewardedAdButton::Replace(*node, claimTag);

    engine::Ref<LuckyWheelUI> panel = o->AddComponent<LuckyWheelUI>();
    panel->Group = o->GetComponent<engine::CanvasGroup>();
    panel->model = std::move(data);
    panel->spin = RefOf(Node(*o, "Content/Wheel"));
    panel->btnSpin = Find<ButtonBase>(*o, "Content/NormalGroup/BtnSpin");
    panel->btnSpinCoin = Find<ButtonBase>(*o, "Content/AdsGroup/BtnSpinCoin");
    panel->btnSpinByAds = byAds;
    panel->btnClose = Find<ButtonBase>(*o, "Content/BtnClose");
    panel->normalGroup = RefOf(Node(*o, "Content/NormalGroup"));
    panel->adsGroup = RefOf(Node(*o, "Content/AdsGroup"));
    // The cool-down label gets its timer component here, but its completion callback is set later,
    // in UpdateUI.
    if (engine::Text* label = Find<engine::Text>(*o, "Content/AdsGroup/LifeTime")) {
        panel->lifeTime = label->Owner().AddComponent<UITimeResetUnderOneDay>();
        panel->lifeTime->txtCurrentTime = label;
        panel->lifeTime->prefix = Meta::Views::Text(values, "coolDownPrefix", "Free spin in ");
    }
    // The segments sit on a ring, segment k centred under the pointer at the top when the wheel rests at
    // 45k degrees (the angle a spin toward k ends just past).
    const float radius = Meta::Views::Number(values, "segmentRadius", 300.0f);
    for (int k = 0; k < LuckyWheelData::kSegmentCount; ++k) {
        engine::SceneObject* node = Node(*o, "Content/Wheel/Segment" + std::to_string(k));
        if (node == nullptr) continue;
        // Angles run clockwise from the top. With radius 300, segment 0 is at 90 degrees, so (0,
        // 300), and segment 2 at 0 degrees, so (300, 0); turning the wheel by 90 degrees brings
        // segment 2 to the top.
        const float degrees = 90.0f - 45.0f * static_cast<float>(k);
        const float radians = degrees * 3.14159265f / 180.0f;
        if (engine::RectTransform* rect = node->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({radius * std::cos(radians), radius * std::sin(radians)});
        engine::Ref<LuckyWheelItem> item = node->AddComponent<LuckyWheelItem>();
        item->icon = Find<engine::Image>(*node, "Icon");
        item->txtAmount = Find<engine::Text>(*node, "Amount");
        panel->items.push_back(item);
    }
    panel->rewardGroup = RefOf(Node(*o, "RewardGroup"));
    panel->rewardTitle = Find<engine::Image>(*o, "RewardGroup/Panel/Header");
    panel->txtTitle = Find<engine::Text>(*o, "RewardGroup/Panel/Header/Title");
    panel->glow = RefOf(Node(*o, "RewardGroup/Panel/Glow"));
    if (engine::SceneObject* cell = Node(*o, "RewardGroup/Panel/Reward")) panel->reward = Meta::Views::AttachRewardCell(*cell);
    panel->btnClaimX2 = x2;
    panel->btnClaim = Find<ButtonBase>(*o, "RewardGroup/Panel/BtnClaim");
    // Must follow the assignments above: AddEvent attaches listeners to the button fields, hands
    // `spin` to the wheel and fills `items` from the model.
    panel->AddEvent();
    Show(panel->rewardGroup, false);
    return panel;
}

void LuckyWheelUI::AddEvent() {
    if (ButtonBase* b = btnSpin.Get()) b->AddListener(ButtonBase::Action(this, &LuckyWheelUI::ButtonSpin_OnClick));
    if (ButtonBase* b = btnSpinCoin.Get()) b->AddListener(ButtonBase::Action(this, &LuckyWheelUI::ButtonSpinCoin_OnClick));
    if (RewardedAdButton* b = btnSpinByAds.Get()) b->AddRewardedAction(ButtonBase::Action(this, &LuckyWheelUI::SpinByAds));
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
    if (ButtonBase* b = btnClaim.Get()) b->AddListener(ButtonBase::Action(this, &LuckyWheelUI::ClaimReward));
    if (RewardedAdButton* b = btnClaimX2.Get()) b->AddRewardedAction(ButtonBase::Action(this, &LuckyWheelUI::ClaimX2Reward));
    SetupWheel();
    SetupItem();
}

// Needs `spin` to be set already, because the wheel takes its own Ref to the node it turns.
void LuckyWheelUI::SetupWheel() {
    wheel = std::make_unique<SpinWheel>(LuckyWheelData::kSegmentCount);
    wheel->go = spin;
    wheel->AddCallback(SpinWheel::Reward(this, &LuckyWheelUI::OnSpinComplete));
}

void LuckyWheelUI::SetupItem() {
    const LuckyWheelData* data = model.Get();
    if (data == nullptr) return;
    // Stops at the shorter of the two lists, so spare views or spare rewards are left alone.
    for (size_t k = 0; k < items.size() && k < data->rewards.size(); ++k)
        if (LuckyWheelItem* item = items[k].Get()) item->UpdateUI(data->rewards[k]);
}

// Full redraw to the idle state. Resetting the wheel also sets its oldIndex to 0, which keeps the
// next spin's duration in step with the angle it starts from.
void LuckyWheelUI::UpdateUI() {
    if (wheel != nullptr) wheel->ResetProgress();
    SetStateGroup();
    Show(rewardGroup, false);
    if (UITimeResetUnderOneDay* label = lifeTime.Get()) label->onCompleted = [this] { OnCooldownComplete(); };
    Ads().ShowMRec();
}

void LuckyWheelUI::OnCooldownComplete() {
    // Loaded before either redraw below, since SetStateGroup reads the spin count and reset time
    // from PrefData.
    if (const LuckyWheelData* data = model.Get()) data->LoadData();
    // A full redraw turns the wheel back and hides the result: not in the middle of a spin or its result.
    if (IsSpinning() || Meta::Views::Shown(rewardGroup)) {
        SetStateGroup();
        return;
    }
    UpdateUI();
}

// Shows exactly one of the two groups, chosen by the stored free-spin count. The countdown is
// restarted from the stored reset time when no free spin is left.
void LuckyWheelUI::SetStateGroup() {
    const bool free = PrefData::WheelSpinCount() > 0;
    Show(normalGroup, free);
    Show(adsGroup, !free);
    if (!free) {
        if (UITimeResetUnderOneDay* label = lifeTime.Get()) {
            label->SetCurrentTime(PrefData::WheelResetTime());
            label->Active(true);
        }
    }
}

void LuckyWheelUI::ButtonSpin_OnClick() {
    if (IsSpinning() || PrefData::WheelSpinCount() <= 0) return;
    ForceSpin();
    (void)LuckyWheelData::UseFreeSpin();
}

void LuckyWheelUI::ButtonSpinCoin_OnClick() {
    // Checked before the coins are touched, so a press during a spin costs nothing.
    if (IsSpinning()) return;
    if (!CoinBalance::TrySpend(LuckyWheelData::SpinPrice)) {
        ShopPanel::OpenShopAndFocusCoinOnLive();
        return;
    }
    ForceSpin();
}

void LuckyWheelUI::SpinByAds() {
    if (IsSpinning()) return;
    ForceSpin();
}

// Common start of the free, coin and ad spins, which check IsSpinning and settle the cost
// themselves. Without a model or a wheel nothing starts.
void LuckyWheelUI::ForceSpin() {
    const LuckyWheelData* data = model.Get();
    if (data == nullptr || wheel == nullptr) return;
    Hud().Ignore(true);
    ShowSpinButtons(false);
    // The reward index is drawn here, before the first turn. The handle is kept because IsSpinning
    // asks it whether the run is still going.
    spinning_ = StartRoutine(wheel->StartNewRun(data->GetRandomRewardIndex()), "LuckyWheelSpin");
}

void LuckyWheelUI::ShowSpinButtons(bool shown) {
    Show(btnSpin, shown);
    Show(btnSpinCoin, shown);
    Show(btnSpinByAds, shown);
}

// Called by the wheel at the end of its run. The buttons hidden by ForceSpin return first, then
// SetStateGroup picks the group from the count left after this spin.
void LuckyWheelUI::OnSpinComplete(int index) {
    ShowSpinButtons(true);
    Hud().Ignore(false);
    SetStateGroup();
    ShowResultPopup(index);
}

void LuckyWheelUI::ShowResultPopup(int index) {
    Ads().HideAllMRec();
    // Stored before the timeline starts, because both the timeline and a later claim read it.
    rewardIndex = index;
    // Ends a timeline left from an earlier result, so two of them can't drive the same views.
    StopRoutines("LuckyWheelResult");
    (void)StartRoutine(ResultTimeline(), "LuckyWheelResult");
}

engine::Routine LuckyWheelUI::ResultTimeline() {
    // The popup opens with its title transparent and its buttons, cell and glow hidden; the cell
    // is filled while out of sight. An index outside the reward list leaves the cell's content as
    // it was.
    Show(rewardGroup, true);
    Meta::Views::SetAlpha(rewardTitle.Get(), 0.0f);
    Meta::Views::SetAlpha(txtTitle.Get(), 0.0f);
    Show(btnClaim, false);
    Show(btnClaimX2, false);
    Show(reward, false);
    if (RewardItemView* cell = reward.Get(); cell != nullptr && model != nullptr &&
                                             rewardIndex >= 0 && rewardIndex < static_cast<int>(model->rewards.size()))
        cell->UpdateUI(model->rewards[static_cast<size_t>(rewardIndex)], 1);
    Show(glow, false);
    Hud().Ignore(true);
    co_await engine::WaitSeconds{kRevealSeconds};
    // The fades are started without waiting for them, so the title and header appear together
    // while the reward reveal begins.
    if (engine::Image* title = rewardTitle.Get()) (void)Meta::Views::FadeAlpha(*title, 1.0f, kTitleFadeSeconds);
    if (engine::Text* title = txtTitle.Get()) (void)Meta::Views::FadeAlpha(*title, 1.0f, kTitleFadeSeconds);
    co_await Meta::Views::HandOverReward(reward, glow, btnClaimX2, btnClaim);
}

void LuckyWheelUI::ClaimReward() {
    Claim(1);
}

void LuckyWheelUI::ClaimX2Reward() {
    Claim(2);
}

void LuckyWheelUI::Claim(int multi) {
    // A claim hides the group, so a second press on either claim button finds it hidden and pays
    // nothing. Payment therefore comes before CloseRewardPopup.
    if (!Meta::Views::Shown(rewardGroup) || model == nullptr) return;
    if (rewardIndex >= 0 && rewardIndex < static_cast<int>(model->rewards.size()))
        model->rewards[static_cast<size_t>(rewardIndex)].Claim(multi, true);
    CloseRewardPopup();
}

void LuckyWheelUI::CloseRewardPopup() {
    // Stopped before hiding, or the remaining steps could go on changing the views of a closed
    // popup.
    StopRoutines("LuckyWheelResult");
    Show(rewardGroup, false);
    Ads().ShowMRec();
}

void LuckyWheelUI::PhysicalBack() {
    // Keeps the back key from closing the panel over an unclaimed reward.
    if (Meta::Views::Shown(rewardGroup)) return;
    UIBase::PhysicalBack();
}

void LuckyWheelUI::Close() {
    UIBase::Close();
    // Lifts the input block that a spin or the result timeline may have set, so it doesn't outlive
    // the panel.
    Hud().Ignore(false);
    if (UITimeResetUnderOneDay* label = lifeTime.Get()) label->Active(false);
    Ads().HideAllMRec();
}
