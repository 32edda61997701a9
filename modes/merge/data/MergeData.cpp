/*
 * Copies the board's designer values into the holder and forwards loading and saving to the
 * snapshot. Both calls do nothing while no snapshot is held; Configure creates one.
 */
#include "modes/merge/data/MergeData.h"

#include "modes/merge/data/MergeBoardData.h"

void MergeData::Configure(const MergeBoardData& board, engine::Ref<BallConfigData> ballConfig) {
    BallConfig = std::move(ballConfig);
    // The leading :: names the class, which the member of the same name hides here.
    LevelDataSave = engine::DataAsset::Create<::LevelDataSave>();
    physicsMaterial2D_Normal =
        engine::DataAsset::Create<engine::SurfaceMaterial>(board.normal.friction, board.normal.bounciness);
    physicsMaterial2D_NoBounce = engine::DataAsset::Create<engine::SurfaceMaterial>(
        board.noBounce.friction, board.noBounce.bounciness);
    ComboIndex = board.comboIndex;
    Percent = board.percent;
}

void MergeData::LoadData() {
    if (::LevelDataSave* snapshot = LevelDataSave.Get()) snapshot->LoadData();
}

void MergeData::SaveData() {
    if (::LevelDataSave* snapshot = LevelDataSave.Get()) snapshot->SaveData();
}
