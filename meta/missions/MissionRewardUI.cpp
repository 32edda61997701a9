/*
 * Runs the claim of one milestone, from the reveal through the payout to the next claim. Build
 * ties the layout's parts to the popup; SetReward then has to store the milestone before a claim,
 * because the payout and the close both read that stored copy. Both claim buttons end in Claim,
 * which pays through the milestone and asks for the close. Close starts a second timeline, which
 * clears the popup and runs the mission bar again.
 */
#include "meta/missions/MissionRewardUI.h"

#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/Seam.h"
#include "meta/claims/ItemClaimHooks.h"
#include "meta/claims/NotificationUI.h"
#include "meta/claims/RewardItemView.h"
#include "meta/common/SceneLink.h"
#include "meta/common/MetaViews.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/missions/MissionSliderUI.h"
#include "ui/panel/ButtonBase.h"

namespace {

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

SceneLink& Hud() {
    return Nimbo::Seam<SceneLink>::Get();
}

constexpr float kBeforeTitleSeconds = 1.0f;
constexpr float kTitleFadeSeconds = 0.2f;
constexpr float kAfterCloseSeconds = 0.5f;

}  // namespace

engine::Ref<MissionRewardUI> MissionRewardUI::Build(engine::RectTransform& parent, engine::Ref<MissionData> data) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    const runtime::Json* values = Meta::Views::LayoutValues(kLayout, "Content");
    engine::Ref<RewardedAdButton> x2;
    // Both texts of the ad tag come from the layout's values, with these literals as the fallback.
    // Without the node x2 stays empty, which AddEvent allows for.
    if (engine::SceneObject* node = Node(*o, "Content/BtnClaimX2"))
        x2 = RewardedAdButton::Replace(*node, AdTag{Meta::Views::Text(values, "where", "mission_reward"),
                                                    Meta::Views::Text(values, "reason", "claim_x2")});
    engine::Ref<MissionRewardUI> popup = o->AddComponent<MissionRewardUI>();
    popup->Group = o->GetComponent<engine::CanvasGroup>();
    popup->mission = std::move(data);
    popup->title = Find<engine::Image>(*o, "Content/Header");
    if (engine::SceneObject* g = Node(*o, "Content/Glow")) popup->glow = engine::Ref<engine::SceneObject>(g);
    if (engine::SceneObject* cell = Node(*o, "Content/Reward")) popup->reward = Meta::Views::AttachRewardCell(*cell);
    popup->btnClaimX2 = x2;
    popup->btnClaim = Find<ButtonBase>(*o, "Content/BtnClaim");
    popup->AddEvent();
    return popup;
}

void MissionRewardUI::AddEvent() {
    if (ButtonBase* b = btnClaim.Get()) b->AddListener(ButtonBase::Action(this, &MissionRewardUI::ClaimReward));
    if (RewardedAdButton* b = btnClaimX2.Get()) b->AddRewardedAction(ButtonBase::Action(this, &MissionRewardUI::ClaimX2Reward));
}

void MissionRewardUI::SetReward(const MissionItemData& milestone) {
    // A copy, so the popup goes on showing and paying this milestone while the mission's current
    // one moves on with the claim.
    model = milestone;
    if (RewardItemView* cell = reward.Get()) cell->UpdateUI(model.reward, 1);
}

void MissionRewardUI::UpdateUI() {
    StopRoutines("MissionReward");
    revealing_ = StartRoutine(RevealTimeline(), "MissionReward");
}

engine::Routine MissionRewardUI::RevealTimeline() {
    Hud().Ignore(true);
    Show(btnClaim, false);
    Show(btnClaimX2, false);
    Show(glow, false);
    Meta::Views::SetAlpha(title.Get(), 0.0f);
    co_await engine::WaitSeconds{kBeforeTitleSeconds};
    // The fade is not awaited, so the hand-over below starts together with it.
    if (engine::Image* header = title.Get()) (void)Meta::Views::FadeAlpha(*header, 1.0f, kTitleFadeSeconds);
    co_await Meta::Views::HandOverReward(reward, glow, btnClaimX2, btnClaim);
}

void MissionRewardUI::ClaimReward() {
    Claim(1);
}

void MissionRewardUI::ClaimX2Reward() {
    Claim(2);
}

void MissionRewardUI::Claim(int multi) {
    // Once per opening: a press while the popup fades out (or an ad that ends after the plain claim)
    // neither pays again nor sends a second close request.
    const MissionData* data = mission.Get();
    if (!Opening || data == nullptr) return;
    model.ClaimReward(*data, multi);
    OnClose();
}

void MissionRewardUI::Close() {
    UIBase::Close();
    // Asked before the routines are stopped: a reveal cut short no longer reaches its end, so the
    // input that RevealTimeline blocked has to come back here.
    if (revealing_.IsRunning()) Hud().Ignore(false);  // closed mid-reveal (every popup closing at once)
    StopRoutines("MissionReward");
    StopRoutines("MissionRewardClose");
    // The panel stays active once closed (it is transparent), so the close's timeline runs on.
    (void)StartRoutine(CloseTimeline(model.reward.Type == RewardType::Coin), "MissionRewardClose");
}

engine::Routine MissionRewardUI::CloseTimeline(bool coins) {
    if (coins) {
        if (NotificationUI* notice = NotificationUI::TryInstance()) notice->MoveCash(ItemClaimHooks::CoinTargetOrNone());
    }
    co_await engine::WaitSeconds{kAfterCloseSeconds};
    Meta::Views::SetAlpha(title.Get(), 0.0f);
    Show(reward, false);
    Show(glow, false);
    // The bar runs last: its timeline may ask for the claim popup again for the next milestone,
    // which has to find the title and the reward already hidden.
    if (MissionSliderUI* bar = slider.Get()) bar->UpdateUI();
}
