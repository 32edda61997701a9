#pragma once
// BlocksTip: the hint solver. It finds a slide that clears a row by trying every slide on a private copy
// of the board (one move, one gravity pass, one clear pass: no chained falls, rising rows or special
// effects), and tells whether the hinted slide would also clear the gold block. The copy shares no record
// with the board it was made from, so a search never changes the real board or its views. Main thread.
#include <optional>

#include "modes/blocks/model/Board.h"

namespace BreakMode::Models {

class BlocksTip {
public:
    // The preferred clearing slide of `blocksData`: one that clears a row other than the moved block's
    // own row and the row under it, else one that clears its own row, else one that clears the row under
    // it; in each group the first found (lower heads first, per block the nearest left slide first, then
    // the nearest right one). Stones are never slid. None when no slide clears a row.
    std::optional<MoveData> GetClearTips(const BlocksArray& blocksData);
    // The first clearing slide in that scan order, without preference.
    std::optional<MoveData> GetClearTip(const BlocksArray& blocksData);
    // The head cell (before the move) of the gold block when `moveData` clears a row holding it; else -1.
    int CheckGoldWillClear(const BlocksArray& blocksData, const MoveData& moveData);

private:
    struct Found {
        std::optional<MoveData> below, own, other, first;
    };
    Found Search(const BlocksArray& blocksData, bool stopAtFirst);

    Board snapshot_;
    Board work_;
};

}  // namespace BreakMode::Models
