/*
 * Tries slides on a scratch board and reports which of them fill a row. Search rebuilds snapshot_
 * and work_ from the caller's slots, then runs each slide through move, fall and clear on work_,
 * and the public hint methods choose from what it found. CheckGoldWillClear plays one given slide
 * the same way and overwrites the same work_.
 */
#include "modes/blocks/model/BlocksTip.h"

#include <vector>

namespace BreakMode::Models {

namespace {

// SetBlocksData takes the caller's shared records as they are, so the second copy is what keeps
// trial moves from rewriting the real ones.
Board CopyOf(const BlocksArray& blocksData) {
    Board board;
    board.SetBlocksData(blocksData);
    return board.Copy();
}

}  // namespace

BlocksTip::Found BlocksTip::Search(const BlocksArray& blocksData, bool stopAtFirst) {
    snapshot_ = CopyOf(blocksData);
    work_ = snapshot_.Copy();
    Found found;
    std::vector<int> clearHang;
    std::vector<BlockRef> specials;
    for (int p = 0; p < kCells; ++p) {
        if (!work_.HaveBlock(p) || work_.HaveStone(p)) continue;
        const BlockRef block = work_.GetBlockDataByIndex(p);
        const EdgeIndex edge = work_.GetEdgeIndex(*block);
        const int column = GetLieByPos(p);
        const int row = GetHangByPos(p);
        std::vector<int> moves;
        for (int dx = -1; dx >= edge[0] - column; --dx) moves.push_back(dx);
        for (int dx = 1; dx <= edge[1] - column; ++dx) moves.push_back(dx);
        for (const int dx : moves) {
            const MoveData move{dx, 0, p};
            work_.MoveBlock(move);
            // A slide keeps the number of covered cells in its row, so a row can only become full
            // after something falls; without a fall the slide is passed over.
            if (!work_.DownBlocks().empty() && work_.ClearBlocks(clearHang, specials, true)) {
                if (!found.first) found.first = move;
                // One slide may clear several rows and so fill several groups; each group keeps
                // its first slide.
                for (const int cleared : clearHang) {
                    if (cleared == row - 1) {
                        if (!found.below) found.below = move;
                    } else if (cleared == row) {
                        if (!found.own) found.own = move;
                    } else if (!found.other) {
                        found.other = move;
                    }
                }
                if (stopAtFirst) return found;
            }
            work_ = snapshot_.Copy();
        }
    }
    return found;
}

std::optional<MoveData> BlocksTip::GetClearTips(const BlocksArray& blocksData) {
    const Found found = Search(blocksData, false);
    if (found.other) return found.other;
    if (found.own) return found.own;
    return found.below;
}

std::optional<MoveData> BlocksTip::GetClearTip(const BlocksArray& blocksData) {
    return Search(blocksData, true).first;
}

int BlocksTip::CheckGoldWillClear(const BlocksArray& blocksData, const MoveData& moveData) {
    work_ = CopyOf(blocksData);
    int gold = -1;
    // Pos is read now because the slide and the fall rewrite it in the record.
    for (const BlockRef& block : work_.GetBlocksData()) {
        if (block && block->Special == static_cast<int>(Special::Gold)) gold = block->Pos;
    }
    if (!work_.MoveBlock(moveData) || work_.DownBlocks().empty()) return -1;
    std::vector<int> clearHang;
    std::vector<BlockRef> specials;
    if (!work_.ClearBlocks(clearHang, specials, true)) return -1;
    if (gold == -1) return -1;
    for (const BlockRef& special : specials) {
        if (special->Special == static_cast<int>(Special::Gold)) return gold;
    }
    return -1;
}

}  // namespace BreakMode::Models
