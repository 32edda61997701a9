#pragma once
// BoosterInfo: what the player is told of each booster wherever it shows (the merge game's booster bar
// and booster popup, the shop, the rewards that pay one): its name, its icon and what it does; resource
// "Database/Booster Info", one row per kind (BoosterType). One row serves every screen, so the bar, the
// popup, the shop and a reward cell never name or draw a booster two ways. Icons load as
// Meta::IconSprites.
//
//     const std::shared_ptr<const BoosterInfoRow> bomb = BoosterInfoTable::Find(BoosterType::DestroyBall);
//     label->SetText(bomb->name);
//
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "data/prefs/BoosterType.h"
#include "data/tables/EnumNames.h"
#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableOneId.h"
#include "engine/Sprite.h"

NIMBO_ENUM_NAMES(BoosterType, DestroyBall, LevelUp, Reroll, BiggestPop, Change, Hammer, Split);

struct BoosterInfoRow {
    BoosterType type = BoosterType::DestroyBall;
    std::string name;         // "Bomb"
    std::string description;  // what it does, with the line breaks the popup shows ("Destroys 3 balls.\n(Random)")
    std::string icon;         // resource path of the sprite

    engine::SpriteRef iconCached;
};
NIMBO_RECORD(BoosterInfoRow, type, name, description, icon);

class BoosterInfoTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<BoosterInfoTable, BoosterInfoRow, BoosterType> {
public:
    std::string MainPath() const override { return "Database/Booster Info"; }
    BoosterType GetRowId(const BoosterInfoRow& row) const override { return row.type; }

    // The kind's row; none (after "Cannot find row with id: <kind>") for a kind without one.
    static std::shared_ptr<const BoosterInfoRow> Find(BoosterType type);
    // The kind's icon; none for a kind without a row.
    static engine::SpriteRef Icon(BoosterType type);
    // The description on one line (its line breaks as spaces), for a cell with room for one.
    static std::string OneLine(std::string_view description);
};
