#pragma once
// Fixture of the tests that launch the merge meta as the boot does, run after run over the same files: the
// calendar fixture with the five features loaded from fresh copies of the shipped data (what
// DataManager::LoadData does) and a quit that saves them (what DataManager::SaveData and a quit do).
#include "engine/DataAsset.h"
#include "meta/daily/DailyRewardData.h"
#include "meta/leaderboard/LeaderboardData.h"
#include "meta/missions/MissionData.h"
#include "meta/shop/ShopData.h"
#include "meta/wheel/LuckyWheelData.h"
#include "tests/meta/MetaDayFixture.h"

namespace meta::test {

class MetaLaunchTest : public MetaDayTest {
protected:
    // What DataManager::LoadData does at boot, over fresh copies of the shipped data.
    void Launch() {
        shop = engine::DataAsset::Copy(*ShopData::Load());
        daily = engine::DataAsset::Copy(*DailyRewardData::Load());
        leaderboard = engine::DataAsset::Copy(*LeaderboardData::Load());
        mission = engine::DataAsset::Copy(*MissionData::Load());
        wheel = engine::DataAsset::Copy(*LuckyWheelData::Load());
        shop->LoadData();
        daily->LoadData();
        leaderboard->LoadData();
        mission->LoadData();
        wheel->LoadData();
    }
    // What DataManager::SaveData and a quit do.
    void Quit() {
        shop->SaveData();
        mission->SaveData();
        wheel->SaveData();
        Restart();
    }

    engine::Ref<ShopData> shop;
    engine::Ref<DailyRewardData> daily;
    engine::Ref<LeaderboardData> leaderboard;
    engine::Ref<MissionData> mission;
    engine::Ref<LuckyWheelData> wheel;
};

}  // namespace meta::test
