/*
 * Opens and closes the ball offer as a matched pair: OpeningTimeline stops time, raises the pause
 * flag and swaps the collapsible banner for the MRec, and Close undoes all of it. UpdateBallIcon
 * stores the level that GetBall later hands to PopupParts::GiveBall, so it has to run before a
 * press on the get button. The close button, btnTab2Hide and the back key go through Cancel, which
 * adds an interstitial request; the get path closes without one.
 */
#include "modes/merge/popups/NewBallPopup.h"

#include "shell/TimeManager.h"
#include "meta/common/GameAds.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/data/MergeHudData.h"
#include "meta/common/RewardedAdButton.h"
#include "modes/merge/popups/PopupParts.h"
#include "modes/merge/visuals/GameEffect.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

namespace {

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

}  // namespace

engine::Ref<NewBallPopup> NewBallPopup::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = PopupParts::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<RewardedAdButton> get =
        RewardedAdButton::Replace(o->GetTransform().Find("Content/BtnGet")->Owner(), MergeHudData::Current().newBall);
    engine::Ref<NewBallPopup> popup = o->AddComponent<NewBallPopup>();
    popup->Group = o->GetComponent<engine::CanvasGroup>();
    popup->btnGet = get;
    popup->ballIcon = LayoutBuilder::Find<engine::Image>(*o, "Content/BallIcon");
    popup->btnClose = LayoutBuilder::Find<ButtonBase>(*o, "Content/BtnClose");
    popup->txtTitle = LayoutBuilder::Find<engine::Text>(*o, "Content/Title");
    // Has to come after the assignments above: AddEvent reads these refs and skips a null one, so
    // an earlier call would leave the buttons dead.
    popup->AddEvent();
    return popup;
}

void NewBallPopup::AddEvent() {
    if (RewardedAdButton* b = btnGet.Get()) b->AddRewardedAction(ButtonBase::Action(this, &NewBallPopup::GetBall));
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &NewBallPopup::Cancel));
    if (ButtonBase* b = btnTab2Hide.Get()) {
        // OnClose is taken off first because Cancel calls it itself; with both listeners one press
        // would ask to close twice.
        b->RemoveEvent(ButtonBase::Action(this, &UIBase::OnClose));
        b->AddListener(ButtonBase::Action(this, &NewBallPopup::Cancel));
    }
}

void NewBallPopup::UpdateBallIcon(int ballLevel) {
    level = ballLevel;
    if (engine::Image* icon = ballIcon.Get()) icon->SetSprite(PopupParts::BallIcon(ballLevel));
    PopupParts::PlayBigBallSound();
    if (engine::Text* title = txtTitle.Get()) {
        // Without rich text the colour tags would appear as plain characters in the title.
        title->SetRichText(true);
        title->SetText("<color=#3AC821>" + PopupParts::BallName(ballLevel) +
                       "</color> <color=#E48E31>UNLOCKED</color>");
    }
}

void NewBallPopup::UpdateUI() {
    // Ends a timeline left from an earlier opening, whose remaining wait could otherwise show the
    // close button too early in this one.
    StopRoutines("NewBall");
    (void)StartRoutine(OpeningTimeline(), "NewBall");
}

engine::Routine NewBallPopup::OpeningTimeline() {
    if (TimeManager* time = TimeManager::Instance()) time->PauseTimeScale();
    Ads().HideAllCollapsibleBanner();
    Ads().ShowMRec();
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = true;
    if (ButtonBase* close = btnClose.Get()) close->Owner().SetActive(false);
    if (GameManager* manager = PopupParts::Manager(); manager != nullptr && manager->effect.IsAlive())
        manager->effect->PlayNewBallEffect();
    // Has to be a real-time wait: the time scale is 0 by now, so a scaled one would not run out.
    co_await engine::WaitRealSeconds{kCloseButtonDelaySeconds};
    if (ButtonBase* close = btnClose.Get()) close->Owner().SetActive(true);
}

void NewBallPopup::OnBackKey() {
    const ButtonBase* close = btnClose.Get();
    if (close != nullptr && close->Owner().ActiveInHierarchy()) Cancel();
}

void NewBallPopup::Cancel() {
    OnClose();
    InvokeAds();
}

void NewBallPopup::InvokeAds() {
    if (HUD* hud = PopupParts::Hud()) hud->ShowInterAds();
}

void NewBallPopup::GetBall() {
    PopupParts::GiveBall(*this, level);
}

void NewBallPopup::Close() {
    // The get path can close the popup within the two seconds; stopping the timeline keeps it from
    // switching the close button on afterwards.
    StopRoutines("NewBall");
    UIBase::Close();
    if (TimeManager* time = TimeManager::Instance()) {
        time->IsPause = false;
        time->ResumeTimeScale();
    }
    Ads().HideAllMRec();
    Ads().ShowCollapsibleBanner();
}
