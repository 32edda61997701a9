#include "app/hud/HomePanel.h"

#include "app/DataManager.h"
#include "app/board/GameManager.h"
#include "app/hud/HUD.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"

void HomePanel::PlayGame() {
    const DataManager* data = DataManager::TryInstance();
    LevelDataSave* snapshot = data != nullptr ? data->LevelDataSave.Get() : nullptr;
    if (snapshot != nullptr) snapshot->Spawn();
    if (HUD* hud = HUD::TryInstance()) hud->OpenGamePopup();
    if (GameManager* manager = GameManager::TryInstance()) manager->StartGame();
    AnalyticsLogEventLibrary::PlayGame();
    if (snapshot != nullptr) snapshot->SaveData();
}
