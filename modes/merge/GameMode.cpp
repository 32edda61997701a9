#include "modes/merge/GameMode.h"

#include "data/prefs/PrefData.h"

void GameMode::OnAwake() {
    gameStyle = PrefData::BallStyle();
    PrefData::InstallBallStyleHolder(PrefData::BallStyleHolder(this, &GameMode::OnBallStyleChanged));
    SingletonFreeAlive<GameMode>::OnAwake();
}

void GameMode::HandleDestroyed() {
    // A duplicate never installed the hook, and Uninstall leaves another owner's hook alone.
    (void)PrefData::UninstallBallStyleHolder(PrefData::BallStyleHolder(this, &GameMode::OnBallStyleChanged));
    SingletonFreeAlive<GameMode>::HandleDestroyed();
}
