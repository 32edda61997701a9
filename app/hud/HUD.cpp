#include "app/hud/HUD.h"

#include "app/board/GameManager.h"
#include "data/prefs/PrefData.h"
#include "engine/ui/EventSystem.h"

bool HUD::GameIsPlayed() {
    return GameManager::Initialized() && GameManager::Instance()->IsPlaying;
}

void HUD::Ignore(bool status) {
    IsLockBack = status;
    blocking_ = status;
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetEnabled(!status);
}

void HUD::HandleDestroyed() {
    if (blocking_ && Stored() == this) Ignore(false);
    SingletonBind<HUD>::HandleDestroyed();
}

void HUD::OpenResultPopup() {
    if (!GameIsPlayed()) return;
    requests.emplace_back("result");
}

void HUD::OpenRewardIngame(int index) {
    if (PrefData::RewardIngameShowed() >= index) return;
    PrefData::SetRewardIngameShowed(index);
    requests.push_back("rewardIngame " + std::to_string(index));
}

void HUD::OpenNewBallPopup(int level) {
    if (!GameIsPlayed()) return;
    requests.push_back("newBall " + std::to_string(level));
}

void HUD::OpenHomePanel() {
    if (GameManager::Initialized()) GameManager::Instance()->IsPlaying = false;
    requests.emplace_back("home");
}

void HUD::OpenGamePopup() {
    requests.emplace_back("game");
}
