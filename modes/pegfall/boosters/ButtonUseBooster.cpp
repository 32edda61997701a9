/*
 * Drives one booster button from click to effect. Button_OnClick starts the Press routine, which
 * keeps presses from overlapping and leaves the decisions to Steps; Steps may wait on the purchase
 * window before a booster is spent and the bound action runs. The count lives in PrefData and is
 * read afresh at each check, so a purchase made while a press waits is seen when it resumes. The
 * panels are set from that count and the campaign level.
 */
#include "modes/pegfall/boosters/ButtonUseBooster.h"

#include "data/prefs/PrefData.h"
#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/campaign/CampaignModeDI.h"
#include "modes/pegfall/boosters/PopupBuyBoosterWhilePlayingManager.h"
#include "services/audio/SoundManager.h"
#include "shell/flows/BoosterFlow.h"
#include "ui/panel/TimeScaleController.h"
#include "ui/toast/ToastMultiple.h"
#include "ui/widgets/GrayEffect.h"

namespace Pegfall {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

int ButtonUseBooster::BoosterAmount() const {
    return PrefData::GetBoosterAmount(boosterType);
}

void ButtonUseBooster::SetBoosterAmount(int value) {
    (void)PrefData::SetBoosterAmount(boosterType, value);
}

bool ButtonUseBooster::IsUnlocked() const {
    return CampaignModeSystem::CampaignModeDI::MaxLevelCanPlay() >= unlockAtCampaignLevel;
}

void ButtonUseBooster::OnCreate() {
    if (engine::Button* b = button.Get()) {
        b->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &ButtonUseBooster::Button_OnClick));
        listening_ = true;
    }
}

void ButtonUseBooster::OnDestroy() {
    // Without a button OnCreate added no listener, so there is nothing to remove.
    if (!listening_) return;
    if (engine::Button* b = button.Get())
        b->OnClick().RemoveListener(engine::ButtonClickedEvent::Listener(this, &ButtonUseBooster::Button_OnClick));
}

void ButtonUseBooster::OnEnable() {
    UpdateUI();
}

// A press cut short never reaches the end of Press, so the flag is cleared here; left true, it
// would make Button_OnClick ignore later clicks.
void ButtonUseBooster::OnDisable() {
    // Its routines end with it.
    pressing_ = false;
}

void ButtonUseBooster::OnCloned(const engine::CloneMap& map) {
    button = map.Map(button);
    unlockedPanel = map.Map(unlockedPanel);
    hasAmountPanel = map.Map(hasAmountPanel);
    textAmount = map.Map(textAmount);
    noAmountPanel = map.Map(noAmountPanel);
    lockedPanel = map.Map(lockedPanel);
    textUnlockLevel = map.Map(textUnlockLevel);
    grayEffect = map.Map(grayEffect);
    // A clone starts with no press running and no listener of its own; its OnCreate sets the
    // second flag again.
    pressing_ = false;
    listening_ = false;
}

void ButtonUseBooster::UpdateUI() {
    UpdateAmountUI();
    const bool unlocked = IsUnlocked();
    if (Nimbo::UI::GrayEffectUI* gray = grayEffect.Get()) gray->SetGray(!unlocked);
    SetActive(unlockedPanel, unlocked);
    SetActive(lockedPanel, !unlocked);
    if (engine::Text* text = textUnlockLevel.Get()) text->SetText("Level " + std::to_string(unlockAtCampaignLevel));
}

void ButtonUseBooster::UpdateAmountUI() {
    const int amount = BoosterAmount();
    if (engine::Text* text = textAmount.Get()) text->SetText(std::to_string(amount));
    SetActive(hasAmountPanel, amount > 0);
    SetActive(noAmountPanel, amount <= 0);
}

// Expects that one was spent for this use: 3 owned, 2 after the spend, 3 again here. Without a
// spend before it, the call would give a booster away.
void ButtonUseBooster::CancelUse() {
    SetBoosterAmount(BoosterAmount() + 1);
    UpdateAmountUI();
}

void ButtonUseBooster::Button_OnClick() {
    if (pressing_) return;
    if (!Owner().ActiveInHierarchy()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickButton();
    (void)StartRoutine(Press(), "Press");
}

engine::Routine ButtonUseBooster::Press() {
    // Steps has several early exits; wrapping it here gives the flag one place to be cleared after
    // all of them.
    pressing_ = true;
    co_await Steps();
    pressing_ = false;
}

engine::Routine ButtonUseBooster::Steps() {
    if (!IsUnlocked()) {
        Nimbo::ToastSystem::ToastMultiple::Show("Unlock at level " + std::to_string(unlockAtCampaignLevel));
        co_return;
    }
    if (!isReadyToUse) {
        engine::Log::Error("Chưa assign func readyToUse", this);
        co_return;
    }
    // Asked before the count, so the purchase window is not offered for a booster that cannot act
    // now.
    if (!isReadyToUse()) co_return;
    if (BoosterAmount() <= 0) {
        TimeScaleController::Instance().PauseTime();
        const engine::Ref<PopupBuyBoosterWhilePlayingManager> popup(PopupBuyBoosterWhilePlayingManager::StaticOpen(boosterType));
        // The player's choice there, or the window gone with its scene.
        engine::WaitUntil decided([popup] {
            const PopupBuyBoosterWhilePlayingManager* window = popup.Get();
            return window == nullptr || window->Decided();
        });
        co_await decided;
        TimeScaleController::Instance().CancelPauseTime();
    }
    // Read again after the wait: a purchase has raised 0 to 1 and the press goes on, a plain close
    // leaves 0 and it ends here.
    if (BoosterAmount() <= 0) co_return;
    // The callback holds a Ref instead of `this`, so it does nothing once the button is gone.
    const engine::Ref<ButtonUseBooster> self(this);
    (void)BoosterFlow::Use(boosterType, BoosterFlow::Way::Owned, 0, [self] {
        ButtonUseBooster* pressed = self.Get();
        if (pressed == nullptr) return;
        pressed->UpdateAmountUI();
        if (pressed->use) pressed->use();
    });
}

}  // namespace Pegfall
