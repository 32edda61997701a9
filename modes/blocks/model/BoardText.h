#pragma once
// BoardText: the stored text of a board ("BLOCKS_DATA", the turn's replay snapshot): a compact JSON array
// of 80 arrays in slot order, each the six numbers of the slot's record in Key order:
//     [[2,1,0,0,0,0],[0,0,0,0,0,0],...]   (a blue block of length 2 on cells 0 and 1, then 78 more slots)
// Pure; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "modes/blocks/model/BlockData.h"

namespace BreakMode::Models {

class BoardText {
public:
    BoardText() = delete;

    // An absent slot is written as an empty record.
    static std::string Write(const BlocksArray& blocks);

    // The board the text holds, in new records, or none with the reason in `error`. A text is refused
    // unless it is 80 slots of six whole numbers where every empty slot (length 0) is six zeros and every
    // block has length 1..4, colour 1..5, its head at its own slot, lies within its row, has a special of
    // 0..4 and an ice state of 0..2, and overlaps no other block.
    static std::optional<BlocksArray> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace BreakMode::Models
