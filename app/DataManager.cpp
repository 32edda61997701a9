#include "app/DataManager.h"

#include "app/data/MergeBoardData.h"
#include "engine/Preferences.h"

void DataManager::Configure(const MergeBoardData& board, engine::Ref<BallConfigData> ballConfig) {
    BallConfig = std::move(ballConfig);
    LevelDataSave = engine::DataAsset::Create<::LevelDataSave>();
    physicsMaterial2D_Normal =
        engine::DataAsset::Create<engine::SurfaceMaterial>(board.normal.friction, board.normal.bounciness);
    physicsMaterial2D_NoBounce = engine::DataAsset::Create<engine::SurfaceMaterial>(
        board.noBounce.friction, board.noBounce.bounciness);
    ComboIndex = board.comboIndex;
    Percent = board.percent;
}

void DataManager::LoadData() {
    if (::LevelDataSave* snapshot = LevelDataSave.Get()) snapshot->LoadData();
    // The meta features' LoadData go here, in the order of the header's table.
    loaded = true;
}

void DataManager::SaveData() {
    if (!loaded) return;
    if (::LevelDataSave* snapshot = LevelDataSave.Get()) snapshot->SaveData();
    // The meta features' SaveData go here, in the order of the header's table.
    (void)engine::Preferences::Flush();
}

void DataManager::OnAppPause(bool paused) {
    if (paused) SaveData();
}

void DataManager::HandleAppQuit() {
    SaveData();
    SingletonBindAlive<DataManager>::HandleAppQuit();
}
