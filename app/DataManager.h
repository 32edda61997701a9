#pragma once
// DataManager: the persistent holder of the designer-set data the merge game reads, placed in the boot
// scene and kept across scene loads. Main thread only.
//
// It holds what the merge board reads (the ball sprites, the board snapshot, the two ball materials, the
// combo-coin rule) and saves the board when the app goes to the background or quits.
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
    bool loaded = false;

    // The designer values: materials and combo rule from the board data, the sprites, an empty snapshot.
    void Configure(const MergeBoardData& board, engine::Ref<BallConfigData> ballConfig);
    // Once at boot: the stored board becomes the snapshot; then `loaded`.
    void LoadData();
    // Only once loaded: saves the board and flushes the preference store.
    void SaveData();

protected:
    void OnAppPause(bool paused) override;
    void HandleAppQuit() override;
};
