/*
 * Keeps the block records and the cover map in step while blocks slide, fall, rise, arrive and
 * clear. Slides, falls and rises pass through MoveBy, which checks the target, and Relocate, which
 * shifts the record and its map cells together. The loops over the board depend on that immediate
 * map update, because each block is tested against where the earlier ones now lie. Slot setters
 * leave the map alone, so code that uses them must call UpdateMap before asking about cover.
 */
#include "modes/blocks/model/Board.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"

namespace BreakMode::Models {

std::int32_t& BlockData::operator[](Key key) {
    switch (key) {
        case Key::Length:
            return Length;
        case Key::Color:
            return Color;
        case Key::Pos:
            return Pos;
        case Key::Special:
            return Special;
        case Key::Ice:
            return Ice;
        case Key::Prop:
            break;
    }
    return Prop;
}

// Reuses the switch of the writable version; returning by value means nothing can be written
// through the cast.
std::int32_t BlockData::operator[](Key key) const {
    return (*const_cast<BlockData*>(this))[key];
}

void Board::SetBlocksData(BlocksArray data) {
    blocks_ = std::move(data);
    UpdateMap();
}

void Board::ResetData() {
    for (BlockRef& slot : blocks_) slot = NewEmptyBlock();
    UpdateMap();
}

// Absent slots stay absent in the copy, and the map is taken over as it stands, not rebuilt.
Board Board::Copy() const {
    Board copy;
    for (int i = 0; i < kCells; ++i) {
        if (blocks_[static_cast<size_t>(i)]) {
            copy.blocks_[static_cast<size_t>(i)] =
                std::make_shared<BlockData>(*blocks_[static_cast<size_t>(i)]);
        }
    }
    copy.map_ = map_;
    return copy;
}

void Board::SetBlockDataByIndex(int index, BlockRef data) {
    if (!IsOnBoard(index)) return;
    blocks_[static_cast<size_t>(index)] = std::move(data);
}

void Board::ClearBlockDataByIndex(int index) {
    if (!IsOnBoard(index)) return;
    blocks_[static_cast<size_t>(index)] = NewEmptyBlock();
}

// A record with Pos 10 and Length 3 marks cells 10, 11 and 12; an empty record has Length 0 and
// marks none.
void Board::UpdateMap() {
    CoverMap map{};
    for (const BlockRef& block : blocks_) {
        if (!block) continue;
        for (int i = 0; i < block->Length; ++i) {
            const int cell = block->Pos + i;
            // A record reaching past the board covers nothing there (records read from outside are
            // validated; this keeps a broken caller from writing outside the map).
            if (IsOnBoard(cell)) map[static_cast<size_t>(cell)] = 1;
        }
    }
    map_ = map;
}

// Null stands both for a cell off the board and for an absent slot, so the slot queries need just
// one test.
const BlockData* Board::Slot(int index) const {
    return IsOnBoard(index) ? blocks_[static_cast<size_t>(index)].get() : nullptr;
}

// A cell off the board counts as not empty, which makes it an obstacle for scans.
bool Board::IsEmpty(int index) const {
    return IsOnBoard(index) && map_[static_cast<size_t>(index)] == 0;
}

bool Board::HaveBlock(int posIndex) const {
    const BlockData* slot = Slot(posIndex);
    return slot && slot->Length != 0;
}

bool Board::HaveSpecial(int posIndex) const {
    const BlockData* slot = Slot(posIndex);
    return slot && slot->Special != 0;
}

// Ice 2 is frozen; after one clear it is 1, which IsIce still reports but HaveIce does not.
bool Board::HaveIce(int posIndex) const {
    const BlockData* slot = Slot(posIndex);
    return slot && slot->Ice > 1;
}

bool Board::IsIce(int posIndex) const {
    const BlockData* slot = Slot(posIndex);
    return slot && slot->Ice > 0;
}

bool Board::HaveProp(int posIndex) const {
    const BlockData* slot = Slot(posIndex);
    return slot && slot->Prop != 0;
}

bool Board::HaveStone(int posIndex) const {
    return HaveBlock(posIndex) && Slot(posIndex)->Special == static_cast<int>(Special::Stone);
}

BlockRef Board::GetBlockDataByIndex(int index) const {
    return HaveBlock(index) ? blocks_[static_cast<size_t>(index)] : BlockRef{};
}

// Scans down from the top cell, so the first covered cell decides: if that is cell 17, in row 2,
// the answer is 3.
int Board::GetHangNum() const {
    for (int cell = kCells - 1; cell >= 0; --cell) {
        if (map_[static_cast<size_t>(cell)] != 0) return GetHangByPos(cell) + 1;
    }
    return 0;
}

EdgeIndex Board::GetEdgeIndex(const BlockData& block) const {
    const int row = GetHangByPos(block.Pos);
    const int column = GetLieByPos(block.Pos);
    // The column limits stop the walks at the row's ends, since cell numbers run on into the next
    // row. Both walks start just outside the block, whose own cells are covered.
    int left = column;
    while (left > 0 && IsEmpty(row * kLie + left - 1)) --left;
    // i ends on the first column the tail cannot enter. A block of length 2 at column 3 with
    // column 5 free and 6 covered gives i = 6, so its head can go as far as column 4.
    int i = column + block.Length;
    while (i <= kLie - 1 && IsEmpty(row * kLie + i)) ++i;
    return {left, i - block.Length};
}

bool Board::MoveBy(int posIndex, int offset, bool horizontal) {
    const BlockRef block = GetBlockDataByIndex(posIndex);
    if (!block || block->Pos != posIndex) {
        engine::Log::Error(engine::Concat(
            {"Blocks: no block has its head at cell ", std::to_string(posIndex), "; the move is refused"}));
        return false;
    }
    const int to = posIndex + (horizontal ? offset : offset * kLie);
    // A column step must stay in its row: from cell 6, an offset of 3 gives cell 9 in row 1 and is
    // refused. A row step keeps the column, so being on the board is enough. Whether the target
    // cells are free is not tested here.
    const bool fits = horizontal ? to >= 0 && GetHangByPos(to) == GetHangByPos(posIndex) &&
                                       GetLieByPos(to) + block->Length <= kLie
                                 : IsOnBoard(to);
    if (!fits) {
        engine::Log::Error(engine::Concat({"Blocks: moving the block at cell ", std::to_string(posIndex),
                                           " by ", std::to_string(offset), horizontal ? " columns" : " rows",
                                           " would leave the board; the move is refused"}));
        return false;
    }
    Relocate(posIndex, to);
    return true;
}

void Board::Cover(int head, int length, int value) {
    for (int i = 0; i < length; ++i) {
        if (IsOnBoard(head + i)) map_[static_cast<size_t>(head + i)] = value;
    }
}

// Expects a block at `from` and no other block's head at `to`, because the target slot is
// overwritten.
void Board::Relocate(int from, int to) {
    if (from == to) return;
    BlockRef& source = blocks_[static_cast<size_t>(from)];
    BlockRef& target = blocks_[static_cast<size_t>(to)];
    const int length = source->Length;
    // The old cells are uncovered before the new ones are covered, as the ranges may overlap:
    // moving length 3 from cell 10 to 11 in the other order would wipe 11 and 12.
    Cover(from, length, 0);
    source->Pos = to;
    // The target's empty record, when nothing else holds it, is the one the vacated slot gets: a move
    // allocates nothing, and no one can tell the difference.
    const bool reusable = target && target->Length == 0 && target.use_count() == 1;
    BlockRef empty = reusable ? std::move(target) : NewEmptyBlock();
    target = std::move(source);
    source = std::move(empty);
    Cover(to, length, 1);
}

bool Board::MoveBlock(const MoveData& moveData) {
    const int dx = moveData[0];
    const int dr = moveData[1];
    const int p = moveData[2];
    // Stays true when both offsets are 0, so such a move succeeds without looking for a block.
    bool moved = true;
    if (dx != 0) moved = MoveBy(p, dx, true);
    if (moved && dr != 0) {
        // The row step reads the slot again, as the column step (when any) already moved the record.
        const int head = dx != 0 ? p + dx : p;
        moved = MoveBy(head, dr, false);
    }
    UpdateMap();
    return moved;
}

std::vector<FallData> Board::DownBlocks() {
    std::vector<FallData> falls;
    // Row 0 cannot fall. Going upwards lets lower blocks settle first, so a block above can drop
    // into the space they left in the same pass.
    for (int p = kLie; p < kCells; ++p) {
        if (!HaveBlock(p)) continue;
        const int row = GetHangByPos(p);
        const int length = blocks_[static_cast<size_t>(p)]->Length;
        int drop = 0;
        // Tests the rows below one by one and stops at the first obstacle, so no block passes
        // through another. Length 2 at cell 26 with 18, 19, 10 and 11 empty but 2 covered drops 2
        // rows, to cell 10.
        for (int i = 1; i <= row; ++i) {
            bool clear = true;
            for (int j = 0; j < length && clear; ++j) clear = IsEmpty(p - kLie * i + j);
            if (!clear) break;
            drop = i;
        }
        if (drop > 0) {
            // p is still the head before the fall; MoveBy changes the record's Pos next.
            falls.push_back({-drop, p});
            (void)MoveBy(p, -drop, false);
        }
    }
    return falls;
}

bool Board::UpBlocks() {
    // Checked before anything moves, so an overflow leaves the whole board in place.
    for (int cell = kCells - kLie; cell < kCells; ++cell) {
        if (map_[static_cast<size_t>(cell)] != 0) {
            engine::Log::Error(
                engine::Concat({"Blocks: the top row is occupied at cell ", std::to_string(cell),
                                "; the board overflows and no block rises"}));
            return false;
        }
    }
    // Top first, so the slot above has been vacated before a block enters it; the reverse order
    // would overwrite records. Row 0 ends up empty, ready for AddBlocks.
    for (int p = kCells - 1; p >= 0; --p) {
        if (HaveBlock(p)) (void)MoveBy(p, 1, false);
    }
    return true;
}

bool Board::AddBlocks(const std::vector<BlockRef>& blocksData) {
    // The first loop tests the whole row on this copy of the bottom row, so a refusal leaves the
    // board unchanged. Marking each accepted column also finds overlaps among the new records:
    // length 3 at column 0 and length 2 at column 2 collide at column 2.
    std::array<int, kLie> taken{};
    std::copy_n(map_.begin(), kLie, taken.begin());
    for (const BlockRef& block : blocksData) {
        const bool fits = block && block->Length >= 1 && block->Length <= kMaxBlockLength &&
                          block->Pos >= 0 && block->Pos + block->Length <= kLie;
        bool free = fits;
        // `fits` guards the loop against a null record and against columns outside `taken`.
        for (int i = 0; fits && i < block->Length; ++i) {
            free = free && taken[static_cast<size_t>(block->Pos + i)] == 0;
            taken[static_cast<size_t>(block->Pos + i)] = 1;
        }
        if (!free) {
            engine::Log::Error(
                block ? engine::Concat({"Blocks: a new row's block of length ", std::to_string(block->Length),
                                        " at column ", std::to_string(block->Pos),
                                        " does not fit the bottom row; the row is not added"})
                      : std::string("Blocks: a new row holds no record; the row is not added"));
            return false;
        }
    }
    for (const BlockRef& block : blocksData) {
        blocks_[static_cast<size_t>(block->Pos)] = block;
        Cover(block->Pos, block->Length, 1);
    }
    return true;
}

bool Board::ClearBlocks(std::vector<int>& clearHang, std::vector<BlockRef>& clearSpecialBlocks,
                        bool reportStones) {
    clearHang.clear();
    clearSpecialBlocks.clear();
    // The map stays as it was until every full row is known: emptied slots do not touch it.
    for (int row = 0; row < kHang; ++row) {
        bool full = true;
        for (int column = 0; column < kLie && full; ++column)
            full = map_[static_cast<size_t>(row * kLie + column)] != 0;
        if (!full) continue;
        clearHang.push_back(row);
        for (int p = row * kLie; p < (row + 1) * kLie; ++p) {
            if (!HaveBlock(p)) continue;
            const BlockRef& block = blocks_[static_cast<size_t>(p)];
            // Collected before the ice test, so a frozen special is reported even though it stays
            // on the board.
            if (block->Special != 0 && (reportStones || block->Special != static_cast<int>(Special::Stone))) {
                clearSpecialBlocks.push_back(block);
            }
            // A block with Ice 2 drops to 1 and survives this clear; the next one finds it no
            // longer frozen and empties its slot.
            if (HaveIce(p)) {
                block->Ice -= 1;
            } else {
                ClearBlockDataByIndex(p);
            }
        }
    }
    // A full row of frozen blocks also counts as cleared, although its cells remain covered.
    if (clearHang.empty()) return false;
    UpdateMap();
    return true;
}

std::string Board::DrawMap() const {
    std::string text;
    for (int row = kHang - 1; row >= 0; --row) {
        for (int column = 0; column < kLie; ++column) {
            text += map_[static_cast<size_t>(row * kLie + column)] != 0 ? '1' : '0';
        }
        text += '\n';
    }
    return text;
}

}  // namespace BreakMode::Models
