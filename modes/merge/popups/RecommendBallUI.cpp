/*
 * Holds the board still while a found ball is offered, then sets the bubble going again. UpdateUI
 * swaps the banner for the MRec and stops time, and Close reverses both before it starts the
 * bubble's next wait. UpdateBallIcon stores the level GetBall passes on, so it has to run before a
 * press on the get button. Skip and close share Cancel with its interstitial request; the get path
 * closes through GiveBall without one, or stays open when no ball is held.
 */
#include "modes/merge/popups/RecommendBallUI.h"

#include "shell/TimeManager.h"
#include "meta/common/GameAds.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/data/MergeHudData.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "meta/common/RewardedAdButton.h"
#include "modes/merge/popups/PopupParts.h"
#include "modes/merge/popups/RecommendBallBubble.h"
#include "modes/merge/visuals/GameEffect.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

namespace {

// Matches the constant of the same name in RecommendBallBubble.cpp; both draw the next ball, so a
// change in one alone would make the range depend on how the last crossing ended.
constexpr int kBubbleLevels = 7;

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

}  // namespace

engine::Ref<RecommendBallUI> RecommendBallUI::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = PopupParts::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<RewardedAdButton> get = RewardedAdButton::Replace(o->GetTransform().Find("Content/BtnGet")->Owner(),
                                                                  MergeHudData::Current().recommend);
    engine::Ref<RecommendBallUI> popup = o->AddComponent<RecommendBallUI>();
    popup->Group = o->GetComponent<engine::CanvasGroup>();
    popup->btnGet = get;
    popup->ballIcon = LayoutBuilder::Find<engine::Image>(*o, "Content/BallIcon");
    popup->btnSkip = LayoutBuilder::Find<ButtonBase>(*o, "Content/BtnSkip");
    popup->btnClose = LayoutBuilder::Find<ButtonBase>(*o, "Content/BtnClose");
    popup->txtTitle = LayoutBuilder::Find<engine::Text>(*o, "Content/Title");
    // Called last because it attaches listeners through the refs filled above and passes over null
    // ones.
    popup->AddEvent();
    return popup;
}

void RecommendBallUI::AddEvent() {
    if (RewardedAdButton* b = btnGet.Get()) b->AddRewardedAction(ButtonBase::Action(this, &RecommendBallUI::GetBall));
    if (ButtonBase* b = btnSkip.Get()) b->AddListener(ButtonBase::Action(this, &RecommendBallUI::Cancel));
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &RecommendBallUI::Cancel));
}

void RecommendBallUI::UpdateBallIcon(int ballLevel) {
    level = ballLevel;
    if (engine::Image* icon = ballIcon.Get()) icon->SetSprite(PopupParts::BallIcon(ballLevel));
    PopupParts::PlayBigBallSound();
    if (engine::Text* title = txtTitle.Get()) {
        title->SetRichText(true);
        // Without ball data the name is empty and the title is just the "YOU FOUND" part.
        title->SetText("<color=#E48E31>YOU FOUND </color><color=#3AC821>" + PopupParts::BallName(ballLevel) +
                       "</color>");
    }
}

void RecommendBallUI::UpdateUI() {
    Ads().HideAllCollapsibleBanner();
    Ads().ShowMRec();
    // Both the manager and its effect are checked, so the popup still opens when the board or the
    // effect is gone.
    if (GameManager* manager = PopupParts::Manager(); manager != nullptr && manager->effect.IsAlive())
        manager->effect->PlayNewBallEffect();
    if (TimeManager* time = TimeManager::Instance()) {
        // The two work separately: the flag stops code that tests it, such as the bubble's
        // countdown, and the time scale stops what runs on game time. Close has to undo both.
        time->IsPause = true;
        time->PauseTimeScale();
    }
}

void RecommendBallUI::Cancel() {
    OnClose();
    if (HUD* hud = PopupParts::Hud()) hud->ShowInterAds();
}

void RecommendBallUI::GetBall() {
    PopupParts::GiveBall(*this, level);
}

void RecommendBallUI::Close() {
    UIBase::Close();
    if (TimeManager* time = TimeManager::Instance()) {
        time->IsPause = false;
        time->ResumeTimeScale();
    }
    Ads().HideAllMRec();
    Ads().ShowCollapsibleBanner();
    HUD* hud = PopupParts::Hud();
    GameUI* game = hud != nullptr ? hud->Game.Get() : nullptr;
    // Reached on each close, by get, skip or close button alike; without the HUD, the in-game
    // panel or the bubble no wait is started.
    if (RecommendBallBubble* bubble = game != nullptr ? game->recommendBallBubble.Get() : nullptr) {
        // The tap that opened the popup left isMoving set, and ShowBubble would drop its call
        // because of it. isPause is cleared too, since the new wait would not advance while it is
        // set.
        bubble->isMoving = false;
        bubble->isPause = false;
        bubble->ShowBubble(engine::Random::Range(0, kBubbleLevels));
    }
}
