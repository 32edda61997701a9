#pragma once
// Board: the grid rules of the block-puzzle board (10 rows of 8 cells), shared by the one model
// (Models::Blocks) and the hint solver's private working copy (Models::BlocksTip).
//
// State: 80 slots (slot i holds the record whose head is cell i, or an empty record) and the cover map (1
// where a block covers a cell). The map is rebuilt from the records after every change, never edited
// cell by cell, so it is always exactly the union of the records' cells.
//
// Every index is range-checked: predicates answer false for a cell outside 0..79 or a slot that holds no
// record, and the changes refuse (with an error line, leaving the board as it was) what would place a
// block outside its row or the board. Callers still guarantee the rules the board does not check: a
// slide only over empty cells (the drag limits it with GetEdgeIndex), gravity only into empty cells.
// Main thread only.
#include <string>
#include <vector>

#include "modes/blocks/model/BlockData.h"

namespace BreakMode::Models {

class Board {
public:
    using CoverMap = std::array<int, kCells>;

    // 80 absent slots and an empty map.
    Board() = default;

    // ---- slots ----
    const BlocksArray& GetBlocksData() const { return blocks_; }
    // The board becomes `data` (its records themselves, not copies), then the map is rebuilt.
    void SetBlocksData(BlocksArray data);
    // Every slot gets a new empty record.
    void ResetData();
    // A board with the same contents that shares no record with this one.
    Board Copy() const;
    // Slot `index` = data (the old slot of a moved block is not touched); the map is not rebuilt. Outside
    // the board nothing happens.
    void SetBlockDataByIndex(int index, BlockRef data);
    // Slot `index` = a new empty record; the map is not rebuilt. Outside the board nothing happens.
    void ClearBlockDataByIndex(int index);
    void UpdateMap();
    const CoverMap& Map() const { return map_; }

    // ---- queries ----
    bool IsEmpty(int index) const;
    // A block has its head at posIndex.
    bool HaveBlock(int posIndex) const;
    // The slot's Special / Ice / Prop (read from the slot, whatever its length).
    bool HaveSpecial(int posIndex) const;
    bool HaveIce(int posIndex) const;  // frozen: Ice above 1
    bool IsIce(int posIndex) const;    // frozen or just thawed: Ice above 0
    bool HaveProp(int posIndex) const;
    // A block head that is a stone.
    bool HaveStone(int posIndex) const;
    // The record of the block with its head at `index`, or null.
    BlockRef GetBlockDataByIndex(int index) const;
    // Occupied rows from the bottom: the row of the highest covered cell + 1, or 0.
    int GetHangNum() const;
    // The lowest and highest head column `block` can reach sliding along its row over empty cells.
    EdgeIndex GetEdgeIndex(const BlockData& block) const;

    // ---- changes ----
    // Moves the block with its head at moveData[2] by the column offset, then by the row offset, and
    // rebuilds the map. Refused (false, logged, nothing changed) when no block has its head there or a
    // step would leave the block's row or the board.
    bool MoveBlock(const MoveData& moveData);
    // Gravity in one pass, heads from cell 8 upwards, each block as far down as it can fall at once;
    // returns {-rows, head before} per block that fell, in that order.
    std::vector<FallData> DownBlocks();
    // Every block one row up, top blocks first. A block in the top row cannot rise: then nothing moves,
    // the overflow is logged and the result is false.
    bool UpBlocks();
    // Places a queued row's records (their Pos a column of row 0) in the bottom row, the records
    // themselves. Refused whole (false, logged) when a record does not fit in the row or covers an
    // occupied cell.
    bool AddBlocks(const std::vector<BlockRef>& blocksData);
    // Clears every full row, bottom up, by the map as it was before the call: `clearHang` gets the rows,
    // `clearSpecialBlocks` the records of the specials in them (row then column order; stones only with
    // `reportStones`). A frozen block loses one ice layer and stays, anything else is emptied. True when a
    // row was full.
    bool ClearBlocks(std::vector<int>& clearHang, std::vector<BlockRef>& clearSpecialBlocks,
                     bool reportStones = false);
    // The cover map as text, top row first (debugging).
    std::string DrawMap() const;

private:
    const BlockData* Slot(int index) const;
    // Moves the record and its cells on the map; the map is rebuilt whole only by the public changes.
    bool MoveBy(int posIndex, int offset, bool horizontal);
    void Relocate(int from, int to);
    void Cover(int head, int length, int value);

    BlocksArray blocks_{};
    CoverMap map_{};
};

}  // namespace BreakMode::Models
