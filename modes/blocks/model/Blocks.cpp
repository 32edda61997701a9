/*
 * Static front of the board model: it keeps one BlocksState per run and passes the grid operations
 * on to the Board inside it. Around that grid it builds the rule tables at start-up, writes the
 * board to local data as text and reads it back, strips specials that are switched off, and asks a
 * BlocksTip solver for hints. InitData has to run before the tables are used, and it ends with an
 * empty board, so a saved game is resumed after it.
 */
#include "modes/blocks/model/Blocks.h"

#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/model/BlocksState.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"

namespace BreakMode::Models {

namespace detail {

// Sits in a named namespace, not an anonymous one, so it has external linkage and other source
// files can reach this same state.
BlocksState& State() {
    static Nimbo::PerRun<BlocksState> state;
    return state.Get();
}

}  // namespace detail

using detail::State;
using Manager::ManagerLocalData;

// ---- start-up and the saved board ----

bool Blocks::InitData() {
    detail::BlocksState& s = State();
    s._hangNumByScore = BuildHangNumByScore();
    // The counter goes up once after each of the six table steps, so a finished call adds 6; it is
    // not reset here, and a second call counts on from there.
    ++s._loadNum;
    s._unitScore = BuildUnitScore();
    ++s._loadNum;
    s._spc = BuildSPC();
    // Cleared together with the rebuild: the flag describes the table just replaced, and left true
    // it would mark the new one as already converted.
    s._spcConverted = false;
    ++s._loadNum;
    UpdateDifficulty(BreakModeConstant::Get().DifficultyLevel);
    ++s._loadNum;
    UpdateLevelData(0);
    ++s._loadNum;
    UpdateSpecialProtect(0);
    ++s._loadNum;
    s._blocksTip = std::make_unique<BlocksTip>();
    ResetData();
    return true;
}

void Blocks::ResetData() {
    detail::BlocksState& s = State();
    s._iceRandomRate = {};
    s.board.ResetData();
}

void Blocks::SaveBlocksData() {
    ManagerLocalData::SetStringData(ManagerLocalData::BLOCKS_DATA, BoardText::Write(GetBlocksData()));
}

std::optional<BlocksArray> Blocks::LoadBlocksData() {
    const std::optional<std::string> text = ManagerLocalData::TableText(ManagerLocalData::BLOCKS_DATA);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<BlocksArray> blocks = BoardText::Read(*text, &error);
    if (!blocks) {
        engine::Log::Error(engine::Concat(
            {"Blocks: the saved board \"BLOCKS_DATA\" is damaged (", error, "); a new game starts"}));
    }
    return blocks;
}

bool Blocks::ResumeBlocksData() {
    std::optional<BlocksArray> blocks = LoadBlocksData();
    if (!blocks) return false;
    SetBlocksData(std::move(*blocks));
    // Must follow SetBlocksData, because it edits the board held in the state. A board saved while
    // a special was enabled would otherwise bring it back after its switch went off. When loading
    // fails, the early return leaves the current board untouched.
    CheckSpecialBlockSwitch();
    return true;
}

Board& Blocks::GetBoard() {
    return State().board;
}

// ---- queries ----

bool Blocks::IsEmpty(int index) {
    return State().board.IsEmpty(index);
}
bool Blocks::HaveBlock(int posIndex) {
    return State().board.HaveBlock(posIndex);
}
bool Blocks::HaveSpecial(int posIndex) {
    return State().board.HaveSpecial(posIndex);
}
bool Blocks::HaveIce(int posIndex) {
    return State().board.HaveIce(posIndex);
}
bool Blocks::IsIce(int posIndex) {
    return State().board.IsIce(posIndex);
}
bool Blocks::HaveProp(int posIndex) {
    return State().board.HaveProp(posIndex);
}
BlockRef Blocks::GetBlockDataByIndex(int index) {
    return State().board.GetBlockDataByIndex(index);
}
const BlocksArray& Blocks::GetBlocksData() {
    return State().board.GetBlocksData();
}
int Blocks::GetHangNum() {
    return State().board.GetHangNum();
}
bool Blocks::IsDangerous() {
    // Stricter than IsScare: 8 rows are a scare only, 9 rows are both.
    return GetHangNum() > 8;
}
bool Blocks::IsScare() {
    return GetHangNum() > 7;
}
EdgeIndex Blocks::GetEdgeIndex(const BlockData& blockData) {
    return State().board.GetEdgeIndex(blockData);
}

engine::Vector3 Blocks::GetLocalPosByPosIndex(int posIndex) {
    // Cell 19 is row 2, column 3, so it lies three block widths right of the left edge and two
    // block heights above the bottom edge. There is no range test: cell 80 gives row 10, column 0,
    // just above the grid.
    const BreakModeValues& k = BreakModeConstant::Get();
    return {static_cast<float>(k.BlockGroupEdgeLeft + GetLieByPos(posIndex) * k.BlockWidth),
            static_cast<float>(k.BlockGroupEdgeBottom + GetHangByPos(posIndex) * k.BlockHeight), 0.0f};
}

int Blocks::CurLevel() {
    return State().CurLevel;
}
void Blocks::SetCurLevel(int level) {
    State().CurLevel = level;
}

// ---- changes ----

void Blocks::SetBlockDataByIndex(int index, BlockRef data) {
    State().board.SetBlockDataByIndex(index, std::move(data));
}
void Blocks::ClearBlockDataByIndex(int index) {
    State().board.ClearBlockDataByIndex(index);
}
void Blocks::SetBlocksData(BlocksArray data) {
    State().board.SetBlocksData(std::move(data));
}
void Blocks::UpdateMap() {
    State().board.UpdateMap();
}
bool Blocks::MoveBlock(const MoveData& moveData) {
    return State().board.MoveBlock(moveData);
}
std::vector<FallData> Blocks::DownBlocks() {
    return State().board.DownBlocks();
}
bool Blocks::UpBlocks() {
    return State().board.UpBlocks();
}
bool Blocks::AddBlocks(const BlockRow& blocksData) {
    return State().board.AddBlocks(blocksData);
}

bool Blocks::ClearBlocks(std::vector<int>& clearHang, std::vector<BlockRef>& clearSpecialBlocks) {
    return State().board.ClearBlocks(clearHang, clearSpecialBlocks);
}

const BlocksArray& Blocks::CheckSpecialBlockSwitch() {
    const BreakModeValues& k = BreakModeConstant::Get();
    const auto switchedOff = [&k](int special) {
        switch (static_cast<Special>(special)) {
            case Special::Rainbow:
                return !k.SpecialRainbowSwitch;
            case Special::Bronze:
                return !k.SpecialBronzeSwitch;
            case Special::Gold:
                return !k.SpecialGoldSwitch;
            case Special::Stone:
                return !k.StoneSwitch;
        }
        // Reached by a plain block (0) and by any value outside the four kinds; both are left as
        // they are.
        return false;
    };
    // The array is const but the records it points to are not, so the edits land in the shared
    // records and every other holder of a record sees them. Only the special mark goes: a gold
    // block keeps its length, colour and place and plays on as a plain one.
    for (const BlockRef& block : State().board.GetBlocksData()) {
        if (!block) continue;
        if (switchedOff(block->Special)) block->Special = 0;
        // Above 0 covers both the frozen state 2 and the just-broken state 1.
        if (block->Ice > 0 && !k.IceBlockSwitch) block->Ice = 0;
    }
    return State().board.GetBlocksData();
}

std::string Blocks::DrawMap() {
    return State().board.DrawMap();
}

// ---- hints ----

std::optional<MoveData> Blocks::GetClearTip() {
    detail::BlocksState& s = State();
    // The solver is made on demand, so a hint also works before InitData has created it.
    if (!s._blocksTip) s._blocksTip = std::make_unique<BlocksTip>();
    return s._blocksTip->GetClearTips(s.board.GetBlocksData());
}

int Blocks::CheckGoldWillClear(const MoveData& moveData) {
    // Tested first, so that without a gold block no solver is created and no move is tried out.
    if (!BlocksHaveSpecialGold()) return -1;
    detail::BlocksState& s = State();
    if (!s._blocksTip) s._blocksTip = std::make_unique<BlocksTip>();
    return s._blocksTip->CheckGoldWillClear(s.board.GetBlocksData(), moveData);
}

}  // namespace BreakMode::Models
