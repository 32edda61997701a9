#include "shell/DataManager.h"

#include "engine/Preferences.h"

void DataManager::Configure() {
    Shop = ShopData::Load();
    Daily = DailyRewardData::Load();
    Leaderboard = LeaderboardData::Load();
    Mission = MissionData::Load();
    Wheel = LuckyWheelData::Load();
}

void DataManager::AddModeData(ModeData part) {
    modes_.push_back(std::move(part));
}

void DataManager::LoadData() {
    for (const ModeData& mode : modes_)
        if (mode.load) mode.load();
    if (ShopData* shop = Shop.Get()) shop->LoadData();
    if (DailyRewardData* daily = Daily.Get()) daily->LoadData();
    if (LeaderboardData* leaderboard = Leaderboard.Get()) leaderboard->LoadData();
    if (MissionData* mission = Mission.Get()) mission->LoadData();
    if (LuckyWheelData* wheel = Wheel.Get()) wheel->LoadData();
    loaded = true;
}

void DataManager::SaveData() {
    if (!loaded) return;
    for (const ModeData& mode : modes_)
        if (mode.save) mode.save();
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
