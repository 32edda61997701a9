#pragma once
// DataManager: the persistent holder of the designer-set data the merge game reads, placed in the boot
// scene and kept across scene loads. Main thread only.
//
// It holds what the merge board reads (the ball sprites, the board snapshot, the two ball materials, the
// combo-coin rule) and the meta features' data around it (meta/): the shop, the daily reward, the weekly
// leaderboard, the missions and the lucky wheel. LoadData loads the player's part of each once at boot,
// in this order: board snapshot, Shop, Daily, Leaderboard, Mission, Wheel; SaveData saves the snapshot,
// Shop, Mission and Wheel (the daily reward and the leaderboard write their preferences as they change)
// and flushes the preference store, when the app goes to the background or quits, only once loaded (the
// boot's InitUserData loads it). The block-puzzle mode keeps its own designer data: its asset type is of a
// higher layer than this one.
#include "app/data/BallConfigData.h"
#include "app/data/LevelDataSave.h"
#include "engine/Ref.h"
#include "engine/physics/SurfaceMaterial.h"
#include "framework/qv/SingletonBind.h"
#include "meta/daily/DailyRewardData.h"
#include "meta/leaderboard/LeaderboardData.h"
#include "meta/missions/MissionData.h"
#include "meta/shop/ShopData.h"
#include "meta/wheel/LuckyWheelData.h"

class MergeBoardData;

class DataManager final : public Qv::SingletonBindAlive<DataManager> {
public:
    engine::Ref<BallConfigData> BallConfig;
    engine::Ref<::LevelDataSave> LevelDataSave;
    engine::Ref<ShopData> Shop;
    engine::Ref<DailyRewardData> Daily;
    engine::Ref<LeaderboardData> Leaderboard;
    engine::Ref<MissionData> Mission;
    engine::Ref<LuckyWheelData> Wheel;
    // A ball's material until it touches another ball, and after a ball contact or a merge.
    engine::Ref<engine::SurfaceMaterial> physicsMaterial2D_Normal;
    engine::Ref<engine::SurfaceMaterial> physicsMaterial2D_NoBounce;
    // The longest merge chain that always pays coins, and the percent chance that a longer one pays.
    int ComboIndex = 3;
    int Percent = 50;
    // Set by LoadData; SaveData does nothing before it (a pause during the boot saves nothing).
    bool loaded = false;

    // The designer values: materials and combo rule from the board data, the sprites, an empty snapshot,
    // and the meta features' shipped data (a feature whose file does not load stays none, logged).
    void Configure(const MergeBoardData& board, engine::Ref<BallConfigData> ballConfig);
    // Once at boot: each part's LoadData in the order above; then `loaded`.
    void LoadData();
    // Only once loaded: each part's SaveData in the order above, then the preference store's flush.
    void SaveData();

protected:
    void OnAppPause(bool paused) override;
    void HandleAppQuit() override;
};
