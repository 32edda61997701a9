#pragma once
// MergeData: the persistent holder of the merge game's own designer data and board snapshot, placed in the
// boot scene (the mode's boot part, MergeScenes) and kept across scene loads. It holds what the board
// reads (the ball sprites, the board snapshot, the two ball materials, the combo-coin rule); the shell's
// data hub (shell/DataManager.h) loads and saves the snapshot as the mode's part, before the meta
// features. Main thread only.
#include "engine/Ref.h"
#include "engine/physics/SurfaceMaterial.h"
#include "framework/qv/SingletonBind.h"
#include "modes/merge/data/BallConfigData.h"
#include "modes/merge/data/LevelDataSave.h"

class MergeBoardData;

class MergeData final : public Qv::SingletonBindAlive<MergeData> {
public:
    engine::Ref<BallConfigData> BallConfig;
    engine::Ref<::LevelDataSave> LevelDataSave;
    // A ball's material until it touches another ball, and after a ball contact or a merge.
    engine::Ref<engine::SurfaceMaterial> physicsMaterial2D_Normal;
    engine::Ref<engine::SurfaceMaterial> physicsMaterial2D_NoBounce;
    // The longest merge chain that always pays coins, and the percent chance that a longer one pays.
    int ComboIndex = 3;
    int Percent = 50;

    // The designer values: materials and combo rule from the board data, the sprites, an empty snapshot.
    void Configure(const MergeBoardData& board, engine::Ref<BallConfigData> ballConfig);
    // The snapshot's LoadData / SaveData (the data hub's part of this mode).
    void LoadData();
    void SaveData();
};
