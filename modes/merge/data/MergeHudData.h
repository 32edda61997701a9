#pragma once
// MergeHudData: the designer values of the merge scene's HUD and popups that are not layout
// (resources/Database/Merge Hud.json): the revive price, the rewarded-ad tags of each button, the
// how-to-play timings, the floating texts' settings and the background skins' colours (the boosters'
// names, icons and descriptions are the booster table's, meta/common/BoosterInfo.h). A file that fails a check logs why and loads nothing; the scene then
// uses the defaults below. Main thread only.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "meta/common/RewardedAdButton.h"

class MergeHudData final : public engine::DataAsset {
public:
    static constexpr const char* kPath = "Database/Merge Hud";

    using AdTag = ::AdTag;

    int revivePrice = 2000;
    AdTag revive{"result_popup", "revive"};
    AdTag rewardIngame{"reward_ingame", "claim_x2"};
    AdTag newBall{"new_ball_popup", "get_ball"};
    AdTag recommend{"recommend_ball_popup", "get_ball"};
    AdTag booster{"booster_popup", "use_booster"};
    float deltaShot = 0.25f;
    float arrowSpeed = 3.0f;
    float radiusOffset = 0.3f;
    int hitTextPool = 10;
    int comboTextPool = 2;
    int comboBadgePool = 3;
    std::vector<engine::Color> backgrounds;
    engine::Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};

    // The shipped values, or none after logging why.
    static engine::Ref<MergeHudData> Load();
    // The shipped values, else the defaults (never null while the engine runs).
    static const MergeHudData& Current();
};
