#pragma once
// DataManager: the persistent holder of the designer data the meta features read, and the one place that
// saves what every mode keeps when the app goes to the background or quits. Placed in the boot scene and
// kept across scene loads. Main thread only.
//
// It holds the meta features' data (meta/): the shop, the daily reward, the weekly leaderboard, the
// missions and the lucky wheel. A mode adds its own saved data as a part while the boot scene is built
// (AddModeData: the merge game's board snapshot); the parts load and save before the meta features, in
// the order added. LoadData loads the player's part of each once at boot: each mode part, then Shop,
// Daily, Leaderboard, Mission, Wheel; SaveData saves each mode part, then Shop, Mission and Wheel (the
// daily reward and the leaderboard write their preferences as they change) and flushes the preference
// store, when the app goes to the background or quits, only once loaded (the boot's InitUserData loads
// it). What a pause writes in each mode's scene is in docs/decisions.md ("Pause and quit").
//
// LoadData first reads the meta features' nodes of the save database whole (the inventory, the trophy
// league, the drop-ball campaign; kMetaNodes): their node files are read at every start, so one that does
// not read is set aside then, whichever scene the run reaches, instead of at the first use of its node.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "framework/qv/SingletonBind.h"
#include "meta/daily/DailyRewardData.h"
#include "meta/leaderboard/LeaderboardData.h"
#include "meta/missions/MissionData.h"
#include "meta/shop/ShopData.h"
#include "meta/wheel/LuckyWheelData.h"

class DataManager final : public Qv::SingletonBindAlive<DataManager> {
public:
    // A mode's saved data: read at boot, written at pause and quit.
    struct ModeData {
        std::function<void()> load;
        std::function<void()> save;
    };

    engine::Ref<ShopData> Shop;
    engine::Ref<DailyRewardData> Daily;
    engine::Ref<LeaderboardData> Leaderboard;
    engine::Ref<MissionData> Mission;
    engine::Ref<LuckyWheelData> Wheel;
    // Set by LoadData; SaveData does nothing before it (a pause during the boot saves nothing).
    bool loaded = false;

    // The meta features' shipped data (a feature whose file does not load stays none, logged).
    void Configure();
    // A mode's part, loaded and saved before the meta features (in the order added).
    void AddModeData(ModeData part);
    // The top-level save nodes of the meta features, read whole by LoadData.
    static const std::vector<std::string_view>& MetaNodes();
    // Once at boot: the meta nodes read whole, each part's LoadData in the order above; then `loaded`.
    void LoadData();
    // Only once loaded: each part's SaveData in the order above, then the preference store's flush.
    void SaveData();

protected:
    void OnAppPause(bool paused) override;
    void HandleAppQuit() override;

private:
    std::vector<ModeData> modes_;
};
