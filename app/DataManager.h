#pragma once
// DataManager: the persistent holder of the designer data the merge game and the meta features read,
// placed in the boot scene and kept across scene loads. It loads the player's data once at boot
// (InitUserData) and saves it when the app goes to the background or quits, only once loaded. Main
// thread only.
//
// What it holds, and where each part of the player's data is loaded and saved:
//
//   part                     LoadData   SaveData   kept by
//   BallConfig               -          -          the ball sprites and names (every view drawing a ball)
//   LevelDataSave            1st        1st        the merge board snapshot ("levelData")
//   the meta features, as they are built (meta/), each an asset with its own LoadData/SaveData:
//     Shop                   2nd        2nd        the shop; the merge and block scenes' backgrounds
//     Daily                  3rd        -          the daily reward (its preferences are written as they change)
//     Leaderboard            4th        -          the weekly leaderboard (the same)
//     Mission                5th        3rd        the missions
//     Wheel                  6th        4th        the lucky wheel
//   RewardConfig             -          -          the reward icons
//   physicsMaterial2D_*, ComboIndex, Percent       the merge board's rules
//
// A feature plugs in by adding its field here (an engine::Ref to its asset, set by the boot scene's
// builder, app/boot/BootScene.cpp) and its calls in LoadData and SaveData at the places the table gives;
// meta/ sits below app/, so the calls go straight into it. SaveData ends with a flush of the preference
// store. The block-puzzle mode keeps its own designer data: its asset type is of a higher layer than
// this one.
#include "app/data/BallConfigData.h"
#include "app/data/LevelDataSave.h"
#include "engine/Ref.h"
#include "engine/physics/SurfaceMaterial.h"
#include "framework/qv/SingletonBind.h"

class MergeBoardData;

class DataManager final : public Qv::SingletonBindAlive<DataManager> {
public:
    engine::Ref<BallConfigData> BallConfig;
    engine::Ref<::LevelDataSave> LevelDataSave;
    // A ball's material until it touches another ball, and after a ball contact or a merge.
    engine::Ref<engine::SurfaceMaterial> physicsMaterial2D_Normal;
    engine::Ref<engine::SurfaceMaterial> physicsMaterial2D_NoBounce;
    // The longest merge chain that always pays coins, and the percent chance that a longer one pays.
    int ComboIndex = 3;
    int Percent = 50;
    // Set by LoadData; SaveData does nothing before it (a pause during the boot saves nothing).
    bool loaded = false;

    // The designer values: materials and combo rule from the board data, the sprites, an empty snapshot.
    void Configure(const MergeBoardData& board, engine::Ref<BallConfigData> ballConfig);
    // Once at boot: each part's LoadData in the order above, then `loaded`.
    void LoadData();
    // Only once loaded: each part's SaveData in the order above, then the preference store's flush.
    void SaveData();

protected:
    // Going to the background saves; coming back does nothing.
    void OnAppPause(bool paused) override;
    // Saves, then the singleton's own quit handling.
    void HandleAppQuit() override;
};
