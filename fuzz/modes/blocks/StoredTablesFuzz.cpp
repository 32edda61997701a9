// Outside text through the block-puzzle mode's stored-table readers: the saved board ("BLOCKS_DATA") and
// the five records. A text is read or refused, never a crash or undefined behaviour. What is read keeps
// the rules the game relies on: a board read back is 80 valid, non-overlapping blocks whose text reads
// back to the same board, and every board operation and the hint solver stay on it; a record read back
// is written and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "modes/blocks/model/AFData.h"
#include "modes/blocks/model/BlocksTip.h"
#include "modes/blocks/model/Board.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/GameStatus.h"
#include "modes/blocks/model/GuideData.h"
#include "modes/blocks/model/LoginData.h"
#include "modes/blocks/model/RateData.h"
#include "modes/blocks/model/TableJson.h"

namespace {

using namespace BreakMode::Models;
using BreakMode::Manager::TableJson;

const engine::LogSubscription kQuietLog = engine::Log::Subscribe([](const engine::LogEntry&) {});

void Require(bool condition) {
    if (!condition) std::abort();
}

// The map is exactly the union of the records, and every record is a valid block at its own slot.
void CheckBoard(const Board& board) {
    Board::CoverMap covered{};
    for (int slot = 0; slot < kCells; ++slot) {
        const BlockRef& block = board.GetBlocksData()[static_cast<size_t>(slot)];
        Require(block != nullptr);
        if (block->Length == 0) continue;
        Require(block->Pos == slot && block->Length <= kMaxBlockLength &&
                GetLieByPos(slot) + block->Length <= kLie);
        for (int i = 0; i < block->Length; ++i) {
            Require(covered[static_cast<size_t>(slot + i)] == 0);
            covered[static_cast<size_t>(slot + i)] = 1;
        }
    }
    Require(covered == board.Map());
}

void ExerciseBoard(const BlocksArray& blocks) {
    Board board;
    board.SetBlocksData(blocks);
    CheckBoard(board);
    BlocksTip tip;
    const std::optional<MoveData> hint = tip.GetClearTips(board.GetBlocksData());
    if (hint) {
        Require((*hint)[1] == 0 && (*hint)[0] != 0 && board.HaveBlock((*hint)[2]));
        (void)tip.CheckGoldWillClear(board.GetBlocksData(), *hint);
    }
    for (int p = 0; p < kCells; ++p) {
        if (!board.HaveBlock(p)) continue;
        const EdgeIndex edge = board.GetEdgeIndex(*board.GetBlockDataByIndex(p));
        Require(edge[0] >= 0 && edge[0] <= GetLieByPos(p) && edge[1] >= GetLieByPos(p) && edge[1] < kLie);
    }
    (void)board.DownBlocks();
    CheckBoard(board);
    std::vector<int> rows;
    std::vector<BlockRef> specials;
    (void)board.ClearBlocks(rows, specials, true);
    CheckBoard(board);
    (void)board.UpBlocks();
    (void)board.AddBlocks({NewBlock(2, 1, 0), NewBlock(3, 2, 4)});
    CheckBoard(board);
}

template <class T>
void ReadRecord(std::string_view text) {
    const std::optional<T> record = TableJson::Read<T>(text);
    if (!record) return;
    const std::string written = TableJson::Write(*record);
    const std::optional<T> again = TableJson::Read<T>(written);
    Require(again.has_value() && TableJson::Write(*again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<BlocksArray> blocks = BoardText::Read(text)) {
        const std::string written = BoardText::Write(*blocks);
        const std::optional<BlocksArray> again = BoardText::Read(written);
        Require(again.has_value() && BoardText::Write(*again) == written);
        ExerciseBoard(*blocks);
    }
    ReadRecord<BreakMode::Manager::GameStatus>(text);
    ReadRecord<BreakMode::Manager::AFData>(text);
    ReadRecord<BreakMode::Manager::LoginData>(text);
    ReadRecord<BreakMode::Manager::RateData>(text);
    ReadRecord<BreakMode::Manager::GuideData>(text);
    (void)kQuietLog;
    return 0;
}
