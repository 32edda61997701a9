/*
 * Finds a reward kind's row and keeps its icon there after the first successful load.
 */
#include "meta/claims/RewardConfigData.h"

#include "meta/common/IconSprites.h"

engine::SpriteRef RewardConfigData::GetRewardIcon(RewardType type) {
    const RowRef row = GetRowByIdWithLog(type);
    if (!row) return {};
    if (!row->iconCached) row->iconCached = Meta::IconSprites::Load(row->icon);
    return row->iconCached;
}
