/*
 * Loads the block sprite table, checks its content and looks sprites up, falling back to the first
 * entry for an index outside the table.
 */
#include "modes/blocks/scene/BreakBlockConfigData.h"

#include "meta/common/MetaAsset.h"
#include "modes/blocks/scene/BreakSprites.h"

namespace BreakMode {

engine::Ref<BreakBlockConfigData> BreakBlockConfigData::Load() {
    return Meta::LoadMetaAsset<BreakBlockConfigData>(kResourcePath);
}

bool BreakBlockConfigData::Check(const Content& content, std::string& error) {
    if (content.blockGroups.empty()) {
        error = "blockGroups: no group";
        return false;
    }
    // Stops at the first bad group and names it by zero-based index: an empty second group gives
    // "blockGroups[1]: no sprite".
    for (size_t i = 0; i < content.blockGroups.size(); ++i) {
        if (content.blockGroups[i].blockSpriteFrameColor.empty()) {
            error = engine::Concat({"blockGroups[", std::to_string(i), "]: no sprite"});
            return false;
        }
    }
    return true;
}

// Colour and length fall back independently: with two groups of four sprites, (7, 2) reads group
// 0, element 2, and (1, 9) reads group 1, element 0.
engine::SpriteRef BreakBlockConfigData::GetBlockIcon(int colorIndex, int length) const {
    if (blockGroups.empty()) return {};
    const bool hasGroup = colorIndex >= 0 && static_cast<size_t>(colorIndex) < blockGroups.size();
    const std::vector<std::string>& sprites =
        blockGroups[hasGroup ? static_cast<size_t>(colorIndex) : 0].blockSpriteFrameColor;
    if (sprites.empty()) return {};
    const bool hasLength = length >= 0 && static_cast<size_t>(length) < sprites.size();
    return BreakSprites::Load(sprites[hasLength ? static_cast<size_t>(length) : 0]);
}

}  // namespace BreakMode
