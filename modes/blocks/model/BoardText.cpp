/*
 * Turns the board's slots into JSON text and back, as an array of 80 arrays with six whole numbers
 * each. Write and ReadSlot both go through the Key index of BlockData, so the numeric values of
 * Key fix the order of the stored numbers. Read checks each slot alone, then against the cells
 * covered so far, and gives up the whole board at the first error.
 */
#include "modes/blocks/model/BoardText.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/Concat.h"
#include "runtime/Json.h"

namespace BreakMode::Models {

namespace {

// Always returns false, so a check can report and leave in one statement; a null `error` just
// drops the reason.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

std::string SlotName(int slot) {
    return engine::Concat({"slot ", std::to_string(slot)});
}

// The record of slot `slot`, checked on its own (the overlap test needs the whole board).
bool ReadSlot(const runtime::Json& item, int slot, BlockData& out, std::string* error) {
    // The size is settled here, before the loop below indexes the items.
    if (!item.IsArray() || item.Size() != kKeyCount) {
        return Fail(error, engine::Concat({SlotName(slot), ": expected an array of six whole numbers"}));
    }
    std::array<std::int32_t, kKeyCount> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const runtime::Json& number = item.Items()[i];
        const std::optional<std::int32_t> value = number.IsInteger() ? number.TryInt32() : std::nullopt;
        if (!value)
            return Fail(error, engine::Concat({SlotName(slot), ": expected an array of six whole numbers"}));
        values[i] = *value;
    }
    for (int key = 0; key < kKeyCount; ++key) out[static_cast<Key>(key)] = values[static_cast<size_t>(key)];
    // Length 0 means no block, and then the record must equal a default one; the range checks
    // further down would reject its colour 0.
    if (out.Length == 0) {
        if (out != BlockData{})
            return Fail(error, engine::Concat({SlotName(slot), ": an empty slot holds values"}));
        return true;
    }
    if (out.Length < 1 || out.Length > kMaxBlockLength) {
        return Fail(
            error, engine::Concat({SlotName(slot), ": length ", std::to_string(out.Length), " is not 0..4"}));
    }
    // The head is stored twice, as the slot number and as Pos, and both must agree because the
    // board looks blocks up by slot but moves and covers them by Pos.
    if (out.Pos != slot) {
        return Fail(error, engine::Concat({SlotName(slot), ": the head is at ", std::to_string(out.Pos)}));
    }
    // Slot 14 is column 6: length 2 ends exactly at the row's end and passes, length 3 would need
    // a ninth column and is refused.
    if (GetLieByPos(slot) + out.Length > kLie) {
        return Fail(error, engine::Concat({SlotName(slot), ": the block reaches past the end of its row"}));
    }
    if (out.Color < 1 || out.Color > kColorCount) {
        return Fail(error,
                    engine::Concat({SlotName(slot), ": colour ", std::to_string(out.Color), " is not 1..5"}));
    }
    if (out.Special < 0 || out.Special > static_cast<int>(Special::Stone)) {
        return Fail(error, engine::Concat(
                               {SlotName(slot), ": special ", std::to_string(out.Special), " is not 0..4"}));
    }
    if (out.Ice < 0 || out.Ice > kIceFrozen) {
        return Fail(error,
                    engine::Concat({SlotName(slot), ": ice ", std::to_string(out.Ice), " is not 0..2"}));
    }
    return true;
}

}  // namespace

std::string BoardText::Write(const BlocksArray& blocks) {
    std::string text = "[";
    for (size_t slot = 0; slot < blocks.size(); ++slot) {
        if (slot > 0) text += ',';
        // An absent slot is written like an empty record, so reading the text back gives a record
        // there, not null.
        const BlockData record = blocks[slot] ? *blocks[slot] : BlockData{};
        text += '[';
        for (int key = 0; key < kKeyCount; ++key) {
            if (key > 0) text += ',';
            text += std::to_string(record[static_cast<Key>(key)]);
        }
        text += ']';
    }
    text += ']';
    return text;
}

std::optional<BlocksArray> BoardText::Read(std::string_view text, std::string* error) {
    std::string parseError;
    const std::optional<runtime::Json> document = runtime::Json::Parse(text, &parseError);
    if (!document) {
        Fail(error, engine::Concat({"not JSON (", parseError, ")"}));
        return std::nullopt;
    }
    if (!document->IsArray() || document->Size() != kCells) {
        Fail(error, "expected an array of 80 slots");
        return std::nullopt;
    }
    BlocksArray blocks;
    std::array<int, kCells> covered{};
    for (int slot = 0; slot < kCells; ++slot) {
        BlockData record;
        if (!ReadSlot(document->Items()[static_cast<size_t>(slot)], slot, record, error)) return std::nullopt;
        // ReadSlot has already kept the block inside its row, so slot + i stays on the board. A
        // block of length 3 at slot 8 covers 8 to 10, and a second head at slot 10 is then
        // reported as an overlap.
        for (int i = 0; i < record.Length; ++i) {
            int& cell = covered[static_cast<size_t>(slot + i)];
            if (cell != 0) {
                Fail(error, engine::Concat({SlotName(slot), ": the block overlaps another at cell ",
                                            std::to_string(slot + i)}));
                return std::nullopt;
            }
            cell = 1;
        }
        // Empty slots get a record of their own too, so a board that was read has no absent slots.
        blocks[static_cast<size_t>(slot)] = std::make_shared<BlockData>(record);
    }
    return blocks;
}

}  // namespace BreakMode::Models
