#pragma once
// BreakBlockConfigData: the block sprites of the block-puzzle mode by colour and length (designer data,
// resource "Database/Break Block Config"): one group per colour, blue first, each listing the sprite paths
// of its block lengths 1 to 4 (BreakSprites).
//
//   {"blockGroups": [{"blockSpriteFrameColor": ["Break/Block/blue_1", ..., "Break/Block/blue_4"]}, ...]}
//
// A file without a group, or with a group without a sprite, is refused whole. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace BreakMode {

struct BreakBlockConfigGroup {
    std::vector<std::string> blockSpriteFrameColor;  // sprite paths by block length - 1
};
NIMBO_RECORD(BreakBlockConfigGroup, blockSpriteFrameColor);

struct BreakBlockConfigContent {
    std::vector<BreakBlockConfigGroup> blockGroups;  // by colour - 1
};
NIMBO_RECORD(BreakBlockConfigContent, blockGroups);

class BreakBlockConfigData final : public engine::DataAsset, public BreakBlockConfigContent {
public:
    using Content = BreakBlockConfigContent;
    static constexpr std::string_view kTypeName = "BreakBlockConfigData";
    static constexpr std::string_view kResourcePath = "Database/Break Block Config";

    explicit BreakBlockConfigData(Content content = {}) : BreakBlockConfigContent(std::move(content)) {}

    // The shipped set (kResourcePath), or none (logged).
    static engine::Ref<BreakBlockConfigData> Load();
    static bool Check(const Content& content, std::string& error);

    // The sprite of group `colorIndex` (the first group when there is no such group) at `length` (element 0
    // when the group has no such element); the board asks with colour - 1 and length - 1. None without
    // groups or when the path names no sprite.
    engine::SpriteRef GetBlockIcon(int colorIndex, int length) const;
};

}  // namespace BreakMode
