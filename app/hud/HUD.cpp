/*
 * Filters the board's popup requests and passes the accepted ones to the run's HudPanels. Result
 * and new-ball requests need a GameManager that is playing, the reward offer is checked against a
 * saved index, and the home and game panels open unconditionally.
 */
#include "app/hud/HUD.h"

#include "app/board/GameManager.h"
#include "app/hud/HudPanels.h"
#include "data/prefs/PrefData.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/Seam.h"

namespace {

HudPanels& Panels() {
    return Nimbo::Seam<HudPanels>::Get();
}

}  // namespace

bool HUD::GameIsPlayed() {
    const GameManager* manager = GameManager::TryInstance();
    return manager != nullptr && manager->IsPlaying;
}

void HUD::Ignore(bool status) {
    IsLockBack = status;
    blocking_ = status;
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetEnabled(!status);
}

void HUD::HandleDestroyed() {
    // A HUD that is not the stored instance leaves the event system alone when it goes.
    if (blocking_ && Stored() == this) Ignore(false);
    SingletonBind<HUD>::HandleDestroyed();
}

void HUD::OpenResultPopup() {
    if (!GameIsPlayed()) return;
    Panels().OpenResultPopup();
}

void HUD::OpenRewardIngame(int index) {
    // With 3 saved, requests up to 3 are dropped; 4 is saved before its panel opens, so a repeated
    // request is refused.
    if (PrefData::RewardIngameShowed() >= index) return;
    PrefData::SetRewardIngameShowed(index);
    Panels().OpenRewardIngame(index);
}

void HUD::OpenNewBallPopup(int level) {
    if (!GameIsPlayed()) return;
    Panels().OpenNewBallPopup(level);
}

void HUD::OpenHomePanel() {
    if (GameManager* instance = GameManager::TryInstance()) instance->IsPlaying = false;
    Panels().OpenHomePanel();
}

void HUD::OpenGamePopup() {
    Panels().OpenGamePopup();
}
