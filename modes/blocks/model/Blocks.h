#pragma once
// Blocks: the one model of the block-puzzle board (10 rows of 8 cells) with the rules that make the game
// harder as it goes (row generation, difficulty tables, ice) and the special-block operations. A static,
// run-wide holder: every other part of the mode reads and changes the board only through it. The turn
// resolution drives it move by move (slide, fall, clear, rise), the board view mirrors it through the
// shared records (BlockData.h).
//
// Random draws are Other::Tools::GetNumFromRange (both ends included) from the mode's one generator;
// row shuffles Other::Tools::RandomSortList. The order of the draws within each operation is fixed (see
// GetNextBlocksData). Main thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "modes/blocks/model/BlockData.h"
#include "modes/blocks/model/BlocksTables.h"
#include "modes/blocks/model/Board.h"

namespace BreakMode::Models {

using BlockRow = std::vector<BlockRef>;

class Blocks {
public:
    Blocks() = delete;

    using Key = Models::Key;
    using Color = Models::Color;
    using Special = Models::Special;
    using SpecialGoldEffType = Models::SpecialGoldEffType;

    static constexpr std::string_view LEVEL_REWARD_TYPE_CLEAR_BLOCKS_1 = "1";
    static constexpr std::string_view LEVEL_REWARD_TYPE_CLEAR_BLOCKS_2 = "2";
    static constexpr std::string_view LEVEL_REWARD_TYPE_CLEAR_BLOCKS_3 = "3";
    static constexpr std::string_view LEVEL_REWARD_TYPE_BLOCK_TO_GOLD = "g";

    // ---- start-up and the saved board ----
    // Builds the tables (rows by score, unit score, protection combos, difficulty and lengths with
    // DifficultyLevel, levels, special protection), creates the hint solver and empties the board.
    static bool InitData();
    // Ice bands absent, every slot a new empty record. Leaves the level, tables and counters.
    static void ResetData();
    // Stores the board's text under "BLOCKS_DATA" (no flush).
    static void SaveBlocksData();
    // The board stored under "BLOCKS_DATA": none when absent, and none with one error line when the text
    // is damaged ("Blocks: the saved board \"BLOCKS_DATA\" is damaged (<reason>); a new game starts").
    static std::optional<BlocksArray> LoadBlocksData();
    // Resumes the stored board (SetBlocksData, then CheckSpecialBlockSwitch); false when there is none to
    // resume (absent or damaged), so a new game starts.
    static bool ResumeBlocksData();
    // The whole board: the model's grid (tests, the solver's snapshot).
    static Board& GetBoard();

    // ---- queries ----
    static bool IsEmpty(int index);
    static bool HaveBlock(int posIndex);
    static bool HaveSpecial(int posIndex);
    static bool HaveIce(int posIndex);
    static bool IsIce(int posIndex);
    static bool HaveProp(int posIndex);
    static BlockRef GetBlockDataByIndex(int index);
    static const BlocksArray& GetBlocksData();
    static int GetHangByPos(int posIndex) { return Models::GetHangByPos(posIndex); }
    static int GetLieByPos(int posIndex) { return Models::GetLieByPos(posIndex); }
    static int GetHangNum();
    static bool IsDangerous();  // more than 8 rows
    static bool IsScare();      // more than 7 rows
    static EdgeIndex GetEdgeIndex(const BlockData& blockData);
    // Lower left corner of a cell in the board view's group (BlockGroupEdgeLeft/Bottom, BlockWidth/Height).
    static engine::Vector3 GetLocalPosByPosIndex(int posIndex);
    static int CurLevel();
    static void SetCurLevel(int level);
    // No scripted test source is ever installed.
    static bool IsTesting() { return false; }

    // ---- changes (see Board.h) ----
    static void SetBlockDataByIndex(int index, BlockRef data);
    static void ClearBlockDataByIndex(int index);
    static void SetBlocksData(BlocksArray data);
    static void UpdateMap();
    static bool MoveBlock(const MoveData& moveData);
    static std::vector<FallData> DownBlocks();
    static bool UpBlocks();
    static bool AddBlocks(const BlockRow& blocksData);
    static bool ClearBlocks(std::vector<int>& clearHang, std::vector<BlockRef>& clearSpecialBlocks);
    // Strips the specials whose switch is off (rainbow, bronze, gold, stone) and, with IceBlockSwitch off,
    // the ice, from every record; returns the board.
    static const BlocksArray& CheckSpecialBlockSwitch();
    static std::string DrawMap();

    // ---- rows and difficulty ----
    // A new row for the queue: the tutorial's scripted row while one is due, else a generated row of 8
    // cells with 1 to 3 empty cells (by EmptyBlockRate), at least two blocks, colours, and the bronze or
    // gold special whose window is due. Draw order: empty cells; lengths (with redraws); shuffle;
    // colours left to right; rainbow; bronze window and block; gold window and block.
    static BlockRow GetNextBlocksData();
    // A helping row that leaves its gap under a random block of length 3 or less of the bottom row (a
    // normal row when there is none).
    static BlockRow GetNextBlocksDataCanClear();
    static int GetRandomLength();
    // 0, or the block count to record as the new last placement of a special kind.
    static int ShouldSpecial(int rangeStart, int rangeEnd, int intervalNum, int curTotalCount, int lastNum);
    static bool UpdateDifficulty(int difficulty);
    static int GetDifficulty();
    static void ParseLengthRate();
    static void UpdateLengthRate(int slideNumber);
    // The row target: the board is refilled while it holds fewer rows.
    static int GetMaxHangNumByScore(int score);
    static int GetUnitBlockScoreByCurScore(int score);
    static bool UpdateLevelData(int level);
    static int UpdateLevelByScore(int score);
    static int GetLevelScoreByLevel(int lvl);
    static int GetCurLevelScore();
    static int GetNextLevelScore();
    // Level rewards (switched off): a reward code the level's list holds, and its effect on the board.
    static std::string GetLevelUpReward(int level);
    static void UseLevelReward(std::string_view levelReward, std::vector<int>& clearBlocks,
                               int& goldPosIndex);
    static bool UpdateSpecialProtect(int specialProtectLevel);
    // Helping rows due now: 0, 1 or 2.
    static int CheckSpecialProtect();
    static int GetcurScore_min(const SPItem& item, int index);
    static int GetcurScore_max(const SPItem& item, int index);
    static int GetcurRatedie(const SPItem& item, int index);
    static int GetcurNotRatedie(const SPItem& item, int index);
    // The cells frozen now (Ice 2), or none.
    static std::optional<std::vector<int>> GetIceBlocks();
    static void SetIceRandomRate(const LevelItem& levelData);
    static int GetCurIceCount();
    static void GenerateGuideBlocks();
    // The built tables (tests, the score panel).
    static const LengthRate& GetLengthRate();
    static const LengthRateItem* GetCurLengthRate();
    static const Level& GetLevelData();

    // ---- special blocks ----
    // Splits the blocks touching a cleared bronze block from above and below; returns their old head
    // cells, `newBlocks` the pieces (left first), `edgeToNew` {old head, right piece's head} per split.
    static std::vector<int> SplitSpecialEdgeBlocks(const BlockData& specialData, BlockRow& newBlocks,
                                                   std::vector<std::array<int, 2>>& edgeToNew);
    // Rainbow (switched off): thaws or clears the blocks touching it; returns the cells hit.
    static std::vector<int> ClearSpecialEdgeBlocks(const BlockData& specialData);
    static int GetSpecialGoldEffType();
    // Thaws or clears every plain block of the most common colour; none without plain blocks.
    static std::optional<std::vector<int>> ClearColorBlocks();
    // Cuts every plain block of length 4 (else of length 3) into single cells; the map is left to the
    // caller.
    static void SplitB421(std::vector<int>& clearBlocks, BlockRow& newBlocks,
                          std::vector<std::vector<int>>& edgeToNew);
    static bool BlocksHaveSpecialGold();
    static int ChangeGoldToCommon();
    static int ChangeGoldToBronze();
    static int GetSpecialScoreTimesBySpecialType(int specialType);
    static std::optional<int> GetStoneBlocks();
    static bool BlockHaveStone();
    static int GetB421Block();
    static std::optional<BlockRow> ChangeB421(int posIndex);
    static void ChangeB43221(std::array<bool, kCells>& delBlocks, BlocksArray& newBlocks);
    static std::optional<std::vector<int>> UseProp(std::string_view propId, BlockRow& newBlocks);

    // ---- hints ----
    // The preferred slide that clears a row, or none.
    static std::optional<MoveData> GetClearTip();
    // -1 without a gold block on the board or queued; else the gold block's head when `moveData` clears it.
    static int CheckGoldWillClear(const MoveData& moveData);
};

}  // namespace BreakMode::Models
