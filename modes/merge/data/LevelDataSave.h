#pragma once
// LevelDataSave: the merge board snapshot. The data hub holds the one asset (it outlives scene loads);
// the board's spawner references it. The dropped balls are copied into Data and written as JSON into the
// top-level save node "levelData" of the default save database (PrefData::LevelData):
//
//     {
//         "Data": {
//             "Items": [
//                 {
//                     "Level": 3,
//                     "Position": {
//                         "x": 0.25,
//                         "y": -3.5,
//                         "z": 0.0
//                     }
//                 }
//             ]
//         }
//     }
//
// one item per dropped ball in the board's creation order; the empty text means no board is stored.
// Readers accept any white space.
//
// Liveness (`spawned`, not saved): each life of the merge scene starts with its board not live. The board
// becomes live at the first play (Spawn, which restores the stored board) or at any game start; only a
// live board is written, so the stored board is never overwritten by a scene that did not show it. The
// spawner's disable (scene unload, app quit) saves once more and ends the life.
//
// Bad input: a stored text that is not a board logs "Data invalid" and leaves the snapshot as it was; a
// stored ball of a level outside 0..10 or with a position that is not a finite number is dropped with a
// warning, the others kept. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

class BallItem;

struct LevelSaveItemInfo {
    int32_t Level = 0;
    engine::Vector3 Position;

    LevelSaveItemInfo() = default;
    LevelSaveItemInfo(int32_t level, engine::Vector3 position) : Level(level), Position(position) {}
    // The ball's level and world position.
    explicit LevelSaveItemInfo(const BallItem& ball);
    friend bool operator==(const LevelSaveItemInfo&, const LevelSaveItemInfo&) = default;
};

struct LevelSaveInfo {
    std::vector<LevelSaveItemInfo> Items;
};

class LevelDataSave final : public engine::DataAsset {
public:
    LevelSaveInfo Data;
    bool spawned = false;

    // Once at boot: the board is not live; the stored board becomes the snapshot ("levelData" empty: no
    // ball; unreadable: "Data invalid", the snapshot kept).
    void LoadData();
    // The first play of a merge-scene life: nothing when the board is live. Otherwise the board becomes
    // live; an empty snapshot resets the score; each saved ball comes back, dropped and landed.
    void Spawn();
    // While the board is live and the merge board exists: the dropped balls become the snapshot and are
    // written to "levelData".
    void SaveData();
    // The spawner is disabled: while live, the same as SaveData for `items` and a preference flush; then
    // the board is no longer live.
    void ForceSave(const std::vector<engine::Ref<BallItem>>& items);

    // The board JSON of `info` (indented).
    static std::string ToJson(const LevelSaveInfo& info);
    // Reads `text` over `info`: members present replace what they name, absent ones keep it. False when
    // the text is not a board (then `info` is unchanged).
    static bool ReadOver(std::string_view text, LevelSaveInfo& info);

private:
    void Write(const std::vector<engine::Ref<BallItem>>& items);
};
