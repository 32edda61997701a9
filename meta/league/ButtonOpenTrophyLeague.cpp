/*
 * Connects a button's click to the league popup, or to the unlock notice while the feature is
 * locked. OnCreate settles which of two button kinds to listen to, and OnDestroy detaches from the
 * same one.
 */
#include "meta/league/ButtonOpenTrophyLeague.h"

#include "engine/ui/Button.h"
#include "meta/league/PopupTrophyLeagueRacingManager.h"
#include "meta/league/TrophyLeagueDI.h"
#include "ui/panel/ButtonBase.h"
#include "ui/popups/PopupNotifyWhenFeatureWillUnlock.h"

namespace TrophyLeagueSystem {

void ButtonOpenTrophyLeague::OnCreate() {
    if (button == nullptr) button = GetComponent<engine::Button>();
    // The panel button is looked up only when no engine button was found, and the engine button
    // wins if both are set, so one click is handled once.
    if (button == nullptr && panelButton == nullptr) panelButton = GetComponent<ButtonBase>();
    if (engine::Button* b = button.Get())
        b->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &ButtonOpenTrophyLeague::OnClick));
    else if (ButtonBase* pb = panelButton.Get())
        pb->AddEvent(ButtonBase::Action(this, &ButtonOpenTrophyLeague::OnClick));
}

// Tests the buttons in the same order as OnCreate. The references must not be changed in between,
// or the listener would be removed from the wrong button.
void ButtonOpenTrophyLeague::OnDestroy() {
    if (engine::Button* b = button.Get())
        b->OnClick().RemoveListener(engine::ButtonClickedEvent::Listener(this, &ButtonOpenTrophyLeague::OnClick));
    else if (ButtonBase* pb = panelButton.Get())
        pb->RemoveEvent(ButtonBase::Action(this, &ButtonOpenTrophyLeague::OnClick));
}

void ButtonOpenTrophyLeague::OnClick() {
    if (TrophyLeagueDI::IsFeatureUnlocked()) {
        (void)PopupTrophyLeagueRacingManager::SimpleStaticOpen();
    } else {
        (void)Shared::UI::PopupNotifyWhenFeatureWillUnlockManager::StaticOpen(
            kFeatureName, TrophyLeagueDI::UNLOCK_FEATURE_AT_CAMPAIGN_LEVEL);
    }
}

}  // namespace TrophyLeagueSystem
