/*
 * Pays coins during a game through one of two buttons: a plain claim worth kCoins and a
 * rewarded-ad claim worth kDoubleCoins. OpeningTimeline hides both, then shows the rewarded one
 * first and the plain one later. Both claims add the coins, start the coin flight and ask to
 * close; the plain one carries on after that in the Claim routine, which gives input back and
 * requests an interstitial. Nothing here stops time, so the waits use game time.
 */
#include "modes/merge/popups/RewardInGameUI.h"

#include <memory>

#include "meta/common/GameAds.h"
#include "modes/merge/data/MergeHudData.h"
#include "modes/merge/hud/GameUI.h"
#include "meta/common/RewardedAdButton.h"
#include "modes/merge/popups/PopupParts.h"
#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/common/Seam.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

namespace {

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

// Accepts null, so the timeline can pass a ref's Get() without a check of its own.
void Show(ButtonBase* button, bool shown) {
    if (button != nullptr) button->Owner().SetActive(shown);
}

}  // namespace

engine::Ref<RewardInGameUI> RewardInGameUI::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = PopupParts::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<RewardedAdButton> watch = RewardedAdButton::Replace(
        o->GetTransform().Find("Content/BtnClaimX2")->Owner(), MergeHudData::Current().rewardIngame);
    engine::Ref<RewardInGameUI> popup = o->AddComponent<RewardInGameUI>();
    popup->Group = o->GetComponent<engine::CanvasGroup>();
    popup->btnClaim = LayoutBuilder::Find<ButtonBase>(*o, "Content/BtnClaim");
    popup->btnClaimX2 = watch;
    popup->AddEvent();
    return popup;
}

void RewardInGameUI::AddEvent() {
    if (ButtonBase* b = btnClaim.Get()) b->AddListener(ButtonBase::Action(this, &RewardInGameUI::ButtonClaim_OnClick));
    if (RewardedAdButton* b = btnClaimX2.Get()) b->AddRewardedAction(ButtonBase::Action(this, &RewardInGameUI::ButtonClaimX2_OnClick));
}

void RewardInGameUI::UpdateUI() {
    // Drops an unfinished timeline, which could otherwise show the buttons early in the new
    // opening.
    StopRoutines("RewardIngame");
    (void)StartRoutine(OpeningTimeline(), "RewardIngame");
}

engine::Routine RewardInGameUI::OpeningTimeline() {
    Show(btnClaim.Get(), false);
    Show(btnClaimX2.Get(), false);
    Ads().HideAllCollapsibleBanner();
    Ads().ShowMRec();
    co_await engine::WaitSeconds{kDoubleClaimDelaySeconds};
    Show(btnClaimX2.Get(), true);
    // Counted from the first button's appearance, so the plain claim comes after the sum of both
    // delays.
    co_await engine::WaitSeconds{kClaimDelaySeconds};
    Show(btnClaim.Get(), true);
}

void RewardInGameUI::ButtonClaim_OnClick() {
    HUD* hud = PopupParts::Hud();
    if (hud != nullptr && !hud->IsQueued(this)) return;  // a second press while it fades out
    StopRoutines("RewardIngame");
    // A closed popup stays active (transparent), so the claim's timeline goes on after the close.
    (void)StartRoutine(Claim(), "RewardIngameClaim");
}

engine::Routine RewardInGameUI::Claim() {
    // Blocks the HUD's input during the coin flight and the close; the Ignore(false) below has to
    // be reached to release it.
    if (HUD* hud = PopupParts::Hud()) hud->Ignore(true);
    (void)CoinBalance::Add(kCoins);
    PopupParts::FlyCoinsToGamePanel();
    OnClose();
    co_await engine::WaitSeconds{kInputBackSeconds};
    // Looked up again because the HUD may have gone during the wait.
    if (HUD* hud = PopupParts::Hud()) hud->Ignore(false);
    // Shared with the callback, so the flag stays valid if the routine is stopped before the ad
    // answers; a captured local would not.
    auto answered = std::make_shared<bool>(false);
    Ads().ShowInterstitial(0.0f, [answered](GameAds::Result) { *answered = true; });
    while (!*answered) co_await engine::NextFrame{};
}

void RewardInGameUI::ButtonClaimX2_OnClick() {
    HUD* hud = PopupParts::Hud();
    // Keeps a claim from paying once the popup has left the queue, for example after the other
    // button's claim.
    if (hud != nullptr && !hud->IsQueued(this)) return;
    (void)CoinBalance::Add(kDoubleCoins);
    PopupParts::FlyCoinsToGamePanel();
    OnClose();
}

void RewardInGameUI::Close() {
    UIBase::Close();
    if (HUD* hud = PopupParts::Hud()) {
        // Done here and not in the claims, so the bonus progress starts over whichever way the
        // popup closes.
        if (GameUI* game = hud->Game.Get()) game->ResetBonusProgress();
    }
    Ads().HideAllMRec();
    Ads().ShowCollapsibleBanner();
}
