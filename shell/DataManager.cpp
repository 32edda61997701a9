#include "shell/DataManager.h"

#include <memory>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Preferences.h"
#include "meta/campaign/CampaignModeDI.h"
#include "meta/items/InventoryDI.h"
#include "meta/league/TrophyLeagueDI.h"

const std::vector<std::string_view>& DataManager::MetaNodes() {
    static const std::vector<std::string_view> nodes{GameItemSystem::InventoryDI::inventory_key,
                                                     TrophyLeagueSystem::TrophyLeagueDI::trophyLeague_key,
                                                     CampaignModeSystem::CampaignModeDI::campaignMode_key};
    return nodes;
}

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
    // The save layer reads a node's file at its first use; the meta features' files are read at every
    // start instead, so damage in one is found (and set aside) whether or not the run reaches its scene.
    const std::shared_ptr<Nimbo::SaveGameSystem::Database> save = Nimbo::SaveGameSystem::SaveGame::Default();
    for (const std::string_view key : MetaNodes()) {
        std::shared_ptr<Nimbo::SaveGameSystem::SGNode> node;
        if (save->TryGetChild(key, node)) (void)node->InitializeSubtree();
    }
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
