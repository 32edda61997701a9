#include "app/hud/HomePanel.h"

#include "app/DataManager.h"
#include "app/board/GameManager.h"
#include "app/hud/HUD.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"

void HomePanel::PlayGame() {
    LevelDataSave* snapshot =
        DataManager::Initialized() ? DataManager::Instance()->LevelDataSave.Get() : nullptr;
    if (snapshot != nullptr) snapshot->Spawn();
    if (HUD::Initialized()) HUD::Instance()->OpenGamePopup();
    if (GameManager::Initialized()) GameManager::Instance()->StartGame();
    AnalyticsLogEventLibrary::PlayGame();
    if (snapshot != nullptr) snapshot->SaveData();
}
