#pragma once
// BlockData: one horizontal block of the block-puzzle board, and the small value types the board passes
// around.
//
// A block is six whole numbers in `Key` order (the order of its stored text, "[2,1,0,0,0,0]"). It is one
// shared, mutable record: the board slot holding it, the queued row that made it and the block's view all
// hold the same BlockRef, so moving a block changes `Pos` in that one record and a view reads its place
// and state from the record it holds. Emptying a slot puts a new empty record in it; the views of removed
// blocks keep their old one. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace BreakMode::Models {

// Board geometry: cell index = row * kLie + column, row 0 at the bottom, column 0 on the left.
inline constexpr int kHang = 10;
inline constexpr int kLie = 8;
inline constexpr int kCells = kHang * kLie;
inline constexpr int kMaxBlockLength = 4;

// Index of each number of a block record.
enum class Key : int { Length = 0, Color = 1, Pos = 2, Special = 3, Ice = 4, Prop = 5 };
inline constexpr int kKeyCount = 6;

enum class Color : int { Blue = 1, Green = 2, Pink = 3, Red = 4, Yellow = 5 };
inline constexpr int kColorCount = 5;

// 0 is a plain block.
enum class Special : int { Rainbow = 1, Bronze = 2, Gold = 3, Stone = 4 };

enum class SpecialGoldEffType : int { Color = 0, Split43 = 1, NoNewBlocks = 2 };

// Ice states: 0 none, 2 frozen (one layer), 1 a frozen block whose layer just broke (plays as plain).
inline constexpr int kIceFrozen = 2;
inline constexpr int kIceBroken = 1;

struct BlockData {
    std::int32_t Length = 0;   // 1..4 cells; 0 marks an empty slot
    std::int32_t Color = 0;    // Models::Color
    std::int32_t Pos = 0;      // head (leftmost) cell on the board; the column 0..7 in a queued row
    std::int32_t Special = 0;  // Models::Special, or 0
    std::int32_t Ice = 0;
    std::int32_t Prop = 0;  // carried along by splits; never set (props are off)

    std::int32_t& operator[](Key key);
    std::int32_t operator[](Key key) const;
    friend bool operator==(const BlockData&, const BlockData&) = default;
};

using BlockRef = std::shared_ptr<BlockData>;
// The 80 slots of a board: slot i holds the record whose head is at cell i, or an empty record (a null
// slot is "absent": only before the board is first reset).
using BlocksArray = std::array<BlockRef, kCells>;
// {columns to move (negative: left), rows to move (negative: down), head cell before the move}; exactly
// one of the two offsets is non-zero.
using MoveData = std::array<int, 3>;
// {rows moved (negative), head cell before the fall}.
using FallData = std::array<int, 2>;
// {lowest head column, highest head column} a block can slide to.
using EdgeIndex = std::array<int, 2>;

inline BlockRef NewEmptyBlock() {
    return std::make_shared<BlockData>();
}
inline BlockRef NewBlock(int length, int color, int pos, int special = 0, int ice = 0, int prop = 0) {
    return std::make_shared<BlockData>(BlockData{length, color, pos, special, ice, prop});
}

// Row (rounded down) and column (the remainder) of a cell; no range test.
inline constexpr int GetHangByPos(int posIndex) {
    return posIndex >= 0 ? posIndex / kLie : -((-posIndex + kLie - 1) / kLie);
}
inline constexpr int GetLieByPos(int posIndex) {
    return posIndex % kLie;
}
inline constexpr bool IsOnBoard(int posIndex) {
    return posIndex >= 0 && posIndex < kCells;
}

}  // namespace BreakMode::Models
