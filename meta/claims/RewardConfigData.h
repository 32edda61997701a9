#pragma once
// RewardConfigData: the icons of the reward kinds (RewardType) shown by the reward cells of the daily
// reward, the lucky wheel, the missions and the reward popups; resource "Database/Reward Config", one row
// per kind with the icon's resource path. The icons load as Meta::IconSprites.
//
//     engine::SpriteRef icon = RewardConfigData::GetRewardIcon(RewardType::Coin);
//
// Main thread only.
#include <string>

#include "data/prefs/RewardType.h"
#include "data/tables/EnumNames.h"
#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableOneId.h"
#include "engine/Sprite.h"

NIMBO_ENUM_NAMES(RewardType, Coin, BoosterBomb, BoosterLevelUp, BoosterReroll, BoosterBigBall, RemoveAds,
                 Background2, Ball3);

struct RewardIconRow {
    RewardType type = RewardType::Coin;
    std::string icon;  // resource path of the sprite

    engine::SpriteRef iconCached;
};
NIMBO_RECORD(RewardIconRow, type, icon);

class RewardConfigData
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<RewardConfigData, RewardIconRow,
                                                                 RewardType> {
public:
    std::string MainPath() const override { return "Database/Reward Config"; }
    RewardType GetRowId(const RewardIconRow& row) const override { return row.type; }

    // The icon of the kind; none (after "Cannot find row with id: <kind>") for a kind without a row.
    static engine::SpriteRef GetRewardIcon(RewardType type);
};
