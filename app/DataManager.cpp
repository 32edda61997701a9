/*
 * Builds the shared data assets from the board's designer values, then loads the player's saved
 * part into them and writes it back on pause or quit. Configure has to run before LoadData,
 * because LoadData skips a holder that is still empty and sets loaded all the same.
 */
#include "app/DataManager.h"

#include "app/data/MergeBoardData.h"
#include "engine/Preferences.h"

void DataManager::Configure(const MergeBoardData& board, engine::Ref<BallConfigData> ballConfig) {
    BallConfig = std::move(ballConfig);
    // The leading :: is needed because the member of the same name hides the type inside this
    // class.
    LevelDataSave = engine::DataAsset::Create<::LevelDataSave>();
    physicsMaterial2D_Normal =
        engine::DataAsset::Create<engine::SurfaceMaterial>(board.normal.friction, board.normal.bounciness);
    physicsMaterial2D_NoBounce = engine::DataAsset::Create<engine::SurfaceMaterial>(
        board.noBounce.friction, board.noBounce.bounciness);
    ComboIndex = board.comboIndex;
    Percent = board.percent;
    Shop = ShopData::Load();
    Daily = DailyRewardData::Load();
    Leaderboard = LeaderboardData::Load();
    Mission = MissionData::Load();
    Wheel = LuckyWheelData::Load();
}

void DataManager::LoadData() {
    if (::LevelDataSave* snapshot = LevelDataSave.Get()) snapshot->LoadData();
    if (ShopData* shop = Shop.Get()) shop->LoadData();
    if (DailyRewardData* daily = Daily.Get()) daily->LoadData();
    if (LeaderboardData* leaderboard = Leaderboard.Get()) leaderboard->LoadData();
    if (MissionData* mission = Mission.Get()) mission->LoadData();
    if (LuckyWheelData* wheel = Wheel.Get()) wheel->LoadData();
    loaded = true;
}

void DataManager::SaveData() {
    // Before the load the snapshot is still the fresh one from Configure, and saving it could
    // replace the player's stored data.
    if (!loaded) return;
    if (::LevelDataSave* snapshot = LevelDataSave.Get()) snapshot->SaveData();
    if (const ShopData* shop = Shop.Get()) shop->SaveData();
    if (const MissionData* mission = Mission.Get()) mission->SaveData();
    if (const LuckyWheelData* wheel = Wheel.Get()) wheel->SaveData();
    (void)engine::Preferences::Flush();
}

void DataManager::OnAppPause(bool paused) {
    if (paused) SaveData();
}

void DataManager::HandleAppQuit() {
    SaveData();
    SingletonBindAlive<DataManager>::HandleAppQuit();
}
