// Row generation and difficulty: the built tables and their lookups, the exact order of a row's draws,
// the band edges, the special windows, the gold and bronze rules, protection, ice, the tutorial's rows,
// helping rows, and a seeded run of generated rows that never breaks the row invariants.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/common/Seam.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/model/QueuedRows.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Models::BlockRow;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

// The queue as the board view would answer: gold queued or not.
struct QueuedGold final : Models::QueuedRows {
    // Tests flip this flag through the shared pointer they installed, so the same queue object can
    // answer first yes, then no.
    bool gold = false;
    // Answers as a queue holding exactly one gold block would: asking for one gold succeeds, while
    // asking for two, or for another special type, fails.
    bool ReadyGroupHaveBlockSpecialType(int specialType, int count) const override {
        return gold && specialType == static_cast<int>(Models::Special::Gold) && count <= 1;
    }
};

// Gives each test built tables, known gap bands and a finished tutorial, so that GetNextBlocksData
// generates rows from draws. A test that wants the tutorial's rows sets its own guide data
// afterwards.
class BlocksRowsTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        // The weights 6, 3 and 2 sum to 11 and become cumulative percentages: 6/11 gives 55, 9/11
        // gives 82, and the last band ends at 100. They decide whether a row has one, two or three
        // empty cells.
        BreakModeConstant::UpdateEmptyBlockRate(6, 3, 2);
        Blocks::InitData();
        Blocks::UpdateLengthRate(0);
        // The second field marks the tutorial as finished. With false here and the hang index at
        // 0, the generator would hand out scripted rows and take no notice of the draws.
        Player::Get()._guideData = Manager::GuideData{4, true};
    }
    static Manager::GameStatus& Status() { return BreakModeConstant::Get().GameStatusData; }
    // Adds up the occupied cells. A row is 8 columns wide, so 8 minus this sum is its number of
    // empty cells.
    static int Cells(const BlockRow& row) {
        int cells = 0;
        for (const auto& block : row) cells += block->Length;
        return cells;
    }
    static int CountSpecial(const BlockRow& row, Models::Special special) {
        int count = 0;
        for (const auto& block : row) count += block->Special == static_cast<int>(special) ? 1 : 0;
        return count;
    }
};

// The rates are running totals, not shares: 22, 48, 74, 100 in the row with id 4 means 22 for
// length 1 and 26 for each of the lengths 2, 3 and 4. The ids have holes (no 2, 3 or 5), so a
// row's position in the table is not its id.
TEST_F(BlocksRowsTest, LengthTableHoldsCumulativeThresholdsByMoveCount) {
    struct Row {
        int id, moves, r1, r2, r3, r4;
    };
    const std::vector<Row> expected = {
        {1, 0, 24, 52, 76, 100},    {4, 10, 22, 48, 74, 100},  {6, 25, 24, 52, 76, 100},
        {7, 40, 30, 60, 80, 100},   {8, 45, 19, 42, 71, 100},  {9, 65, 18, 39, 70, 100},
        {10, 85, 30, 60, 80, 100},  {11, 90, 19, 42, 71, 100}, {12, 130, 18, 39, 70, 100},
        {13, 150, 30, 60, 80, 100}, {14, 160, 19, 38, 69, 100}};
    const auto& table = Blocks::GetLengthRate().data;
    // An assertion that stops the test, because the loop below indexes both tables with the same
    // i.
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Row& e = expected[i];
        EXPECT_EQ(table[i].id, e.id);
        EXPECT_EQ(table[i].score_min, e.moves) << e.id;
        EXPECT_EQ((std::array<int, 4>{table[i].rate_1, table[i].rate_2, table[i].rate_3, table[i].rate_4}),
                  (std::array<int, 4>{e.r1, e.r2, e.r3, e.r4}))
            << e.id;
    }
    struct Pick {
        int moves, id;
    };
    // The row in force is the last one whose move count is reached: 24 still picks id 4, as id 6
    // starts at 25. The order of the picks matters at the end: -3 reaches no row, and it yields 14
    // only because 5000 has just put that row in force.
    for (const Pick p : {Pick{0, 1}, Pick{9, 1}, Pick{10, 4}, Pick{24, 4}, Pick{25, 6}, Pick{40, 7},
                         Pick{44, 7}, Pick{45, 8}, Pick{65, 9}, Pick{85, 10}, Pick{90, 11}, Pick{130, 12},
                         Pick{150, 13}, Pick{160, 14}, Pick{5000, 14}, Pick{-3, 14}}) {
        Blocks::UpdateLengthRate(p.moves);
        EXPECT_EQ(Blocks::GetCurLengthRate()->id, p.id) << p.moves
                                                        << " moves (a count before every row keeps "
                                                           "the row in force)";
    }
}

TEST_F(BlocksRowsTest, LengthDrawsAtTheThresholdEdges) {
    struct Case {
        int draw, length;
    };
    // Uses the first row, 24, 52, 76, 100, which SetUp put in force. A draw equal to a threshold
    // still belongs to the shorter length: 52 gives 2 and 53 gives 3.
    for (const Case c : {Case{0, 1}, Case{24, 1}, Case{25, 2}, Case{52, 2}, Case{53, 3}, Case{76, 3},
                         Case{77, 4}, Case{100, 4}}) {
        Script({c.draw});
        EXPECT_EQ(Blocks::GetRandomLength(), c.length) << c.draw;
    }
}

TEST_F(BlocksRowsTest, ARowsDrawsComeInTheirFixedOrder) {
    // e = 10: one empty cell. Lengths: 80 → 4; 90 → 4 is too long for 3 cells, drawn again: 30 → 2; 10 → 1.
    // The shuffle (its own source) inserts each piece first: [1, 2, 4, empty]. Colours left to right.
    const auto draws = Script({10, 80, 90, 30, 10, 2, 5, 1});
    // The shuffle has a scripted source of its own, so its draws do not use up numbers meant for
    // the gap, the lengths and the colours.
    const auto shuffles = std::make_shared<ScriptedDraws>(std::vector<int>{0, 0, 0, 0});
    Other::Tools::SetRandomSource(draws, shuffles);
    const BlockRow row = Blocks::GetNextBlocksData();
    ASSERT_EQ(row.size(), 3u);
    // The first three fields are length, colour and column. Each column is the sum of the lengths
    // to its left, here 0, then 1, then 1 + 2 = 3, and the gap ends up in column 7.
    EXPECT_EQ(*row[0], (Models::BlockData{1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(*row[1], (Models::BlockData{2, 5, 1, 0, 0, 0}));
    EXPECT_EQ(*row[2], (Models::BlockData{4, 1, 3, 0, 0, 0}));
    EXPECT_EQ(draws->Left(), 0u);
    EXPECT_EQ(draws->asked.size(), 8u) << "no special window drew a number below its start";
    // Four insertions are drawn for three blocks, because the gap is shuffled as a piece too. Each
    // draw ranges from 0 to the number of pieces already placed, and even the first one, with a
    // single possible answer, asks the source.
    EXPECT_EQ(shuffles->asked, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(Status().TotalBlockCount, 3);
}

TEST_F(BlocksRowsTest, EmptyCellsFollowTheBandsAtTheirEdges) {
    struct Case {
        int draw, empties;
    };
    // With the bands 55, 82 and 100 a draw equal to a band's end still belongs to that band: 55
    // leaves one cell empty, 56 leaves two. Only the first draw is scripted, since later ones
    // choose lengths and colours and cannot change how many cells are filled.
    for (const Case c : {Case{0, 1}, Case{55, 1}, Case{56, 2}, Case{82, 2}, Case{83, 3}, Case{100, 3}}) {
        Script({c.draw});
        EXPECT_EQ(Cells(Blocks::GetNextBlocksData()), 8 - c.empties) << c.draw;
    }
    BreakModeConstant::Get().EmptyBlockRate = {};
    Script({40});
    EXPECT_EQ(Cells(Blocks::GetNextBlocksData()), 8) << "with no bands the row has no gap";
}

TEST_F(BlocksRowsTest, SpecialWindowsOpenCloseAndForceTheirPlacement) {
    // The count is the number of blocks generated so far, and last is the count recorded at the
    // previous placement, 0 for none. The result is the new value to record, with 0 meaning no
    // placement; asked lists the ranges that must be requested from the random source.
    struct Case {
        const char* name;
        int start, end, interval, count, last;
        std::vector<int> script;
        int result;
        std::vector<std::pair<int, int>> asked;
    };
    // A window excludes its start and includes its end: 50 to 100 draws from 51 to 100, and only a
    // draw equal to the end places the special. A forced placement records the end minus 1, so 101
    // gives 99 and not 100. That matters later, because a last value of 100 would count for the
    // following window and skip it, while 99 lets the window from 101 to 150 open.
    const std::vector<Case> cases = {
        {"before the window: no draw", 50, 100, 50, 40, 0, {}, 0, {}},
        {"at the window's start: still before", 50, 100, 50, 50, 0, {}, 0, {}},
        {"in the window, the draw hits its end", 50, 100, 50, 60, 0, {100}, 60, {{51, 100}}},
        {"in the window, the draw misses", 50, 100, 50, 100, 0, {99}, 0, {{51, 100}}},
        {"the window passed without a placement: forced", 50, 100, 50, 101, 0, {}, 99, {}},
        {"after a placement the next window", 50, 100, 50, 120, 99, {150}, 120, {{101, 150}}},
        {"a placement at a window's end skips the next", 50, 100, 50, 130, 100, {}, 0, {}},
        {"gold's first window", 100, 150, 200, 151, 0, {}, 149, {}},
        {"gold's later windows are 200 wide", 100, 150, 200, 200, 149, {350}, 200, {{151, 350}}},
        {"and the one after", 100, 150, 200, 360, 150, {351}, 0, {{351, 550}}},
    };
    for (const Case& c : cases) {
        const auto draws = Script(c.script);
        EXPECT_EQ(Blocks::ShouldSpecial(c.start, c.end, c.interval, c.count, c.last), c.result) << c.name;
        // Comparing the requested ranges also proves the negative cases: outside a window the list
        // must stay empty, as an extra draw would shift every later number in the row.
        EXPECT_EQ(draws->asked, c.asked) << c.name;
    }
}

// The rows are only generated here, not placed, so a gold or bronze in one row does not reach the
// board by itself. That leaves the test free to set up each reason for holding gold back
// separately.
TEST_F(BlocksRowsTest, GoldWaitsWhileOneIsOnTheBoardOrQueuedAndNeverSharesARowWithBronze) {
    Status().TotalBlockCount = 160;  // both windows passed: bronze and gold are due
    Status().LastBronze = 99;
    Status().LastGold = 0;
    const BlockRow first = Blocks::GetNextBlocksData();
    EXPECT_EQ(CountSpecial(first, Models::Special::Bronze), 1) << "bronze's second window has passed too";
    EXPECT_EQ(CountSpecial(first, Models::Special::Gold), 0) << "never in the same row as a bronze";
    EXPECT_EQ(Status().LastGold, 0) << "the skipped gold keeps its window";

    // Recording the present count uses up the bronze window from 151 to 200. The count is at most
    // 167 here and the next three rows add at most 7 blocks each, so it stays below 200 and no
    // bronze can be the reason for a missing gold.
    Status().LastBronze = Status().TotalBlockCount;  // no bronze due for a while
    Blocks::SetBlockDataByIndex(0, Models::NewBlock(2, 1, 0, static_cast<int>(Models::Special::Gold)));
    Blocks::UpdateMap();
    EXPECT_EQ(CountSpecial(Blocks::GetNextBlocksData(), Models::Special::Gold), 0)
        << "a gold block is on the board";

    // The board must be free of gold before the queue is tried, otherwise the earlier reason would
    // hide the one under test.
    Blocks::ClearBlockDataByIndex(0);
    Blocks::UpdateMap();
    auto queue = std::make_shared<QueuedGold>();
    queue->gold = true;
    Nimbo::Seam<Models::QueuedRows>::Install(queue);
    EXPECT_EQ(CountSpecial(Blocks::GetNextBlocksData(), Models::Special::Gold), 0)
        << "a gold block is queued";

    queue->gold = false;
    EXPECT_EQ(CountSpecial(Blocks::GetNextBlocksData(), Models::Special::Gold), 1)
        << "the overshot window places it at the next chance";
    // The forced placement records 150 - 1, the end of the first window less one, and not the
    // block count at which gold really appeared.
    EXPECT_EQ(Status().LastGold, 149);
}

TEST_F(BlocksRowsTest, ASeededRunOfRowsKeepsEveryRowInvariant) {
    Other::Tools::SeedRandom(7);
    std::set<int> lengths;
    int bronze = 0;
    int gold = 0;
    for (int i = 0; i < 1000; ++i) {
        // Runs the move count from 0 to 199 again and again, so each row of the length table, the
        // last of which starts at 160, takes its turn in the run.
        Blocks::UpdateLengthRate(i % 200);
        const int totalBefore = Status().TotalBlockCount;
        const BlockRow row = Blocks::GetNextBlocksData();
        const std::string where = "row " + std::to_string(i);
        // At least five cells are filled and a block is at most 4 long, so one block can never
        // make up a row.
        ASSERT_GE(row.size(), 2u) << where;
        EXPECT_EQ(Status().TotalBlockCount, totalBefore + static_cast<int>(row.size())) << where;
        // The first column still free. Each block must start there or further right, which checks
        // both the order and the absence of overlaps.
        int next = 0;
        for (const auto& block : row) {
            EXPECT_GE(block->Pos, next) << where << ": blocks in ascending columns, never overlapping";
            EXPECT_GE(block->Length, 1) << where;
            EXPECT_LE(block->Pos + block->Length, 8) << where;
            EXPECT_GE(block->Color, 1) << where;
            EXPECT_LE(block->Color, 5) << where;
            EXPECT_EQ(block->Ice, 0) << where;
            EXPECT_TRUE(block->Special == 0 || block->Special == static_cast<int>(Models::Special::Bronze) ||
                        block->Special == static_cast<int>(Models::Special::Gold))
                << where << ": rainbow and stone are off";
            next = block->Pos + block->Length;
            lengths.insert(block->Length);
        }
        EXPECT_GE(Cells(row), 5) << where;
        EXPECT_LE(Cells(row), 7) << where;
        const int rowBronze = CountSpecial(row, Models::Special::Bronze);
        const int rowGold = CountSpecial(row, Models::Special::Gold);
        EXPECT_LE(rowBronze + rowGold, 1) << where;
        bronze += rowBronze;
        gold += rowGold;
    }
    EXPECT_EQ(lengths, (std::set<int>{1, 2, 3, 4}));
    // Every window of 50 blocks holds a bronze (a placement at a window's very end skips one window), and
    // every window of 200 a gold (none stays on the board here to hold it back).
    EXPECT_GE(bronze, Status().TotalBlockCount / 100);
    // The divisor is twice the window width, to allow for the skipped windows. The run makes at
    // least 2000 blocks, two for each of 1000 rows, so at least 5 golds are required.
    EXPECT_GE(gold, Status().TotalBlockCount / 400);
}

TEST_F(BlocksRowsTest, RowTargetUnitScoreAndLevelsFollowTheScore) {
    struct Case {
        int score, rows, unit, level;
    };
    // Up to 2000 points the unit score is the square of the row target less one: 3 rows give 4, 5
    // rows give 16. At 5000 the unit rises to 36 while the row target stays at 6, so the two need
    // separate limits. The last case must stay last, since the check after the loop relies on
    // level 20 being in force.
    for (const Case c : {Case{0, 2, 1, 1}, Case{79, 2, 1, 1}, Case{80, 3, 4, 1}, Case{199, 3, 4, 1},
                         Case{200, 3, 4, 2}, Case{499, 3, 4, 2}, Case{500, 4, 9, 2}, Case{1000, 5, 16, 2},
                         Case{1999, 5, 16, 3}, Case{2000, 6, 25, 3}, Case{4999, 6, 25, 3},
                         Case{5000, 6, 36, 3}, Case{1599999, 6, 36, 19}, Case{1600000, 6, 36, 20}}) {
        EXPECT_EQ(Blocks::GetMaxHangNumByScore(c.score), c.rows) << c.score;
        EXPECT_EQ(Blocks::GetUnitBlockScoreByCurScore(c.score), c.unit) << c.score;
        EXPECT_EQ(Blocks::UpdateLevelByScore(c.score), c.level) << c.score;
    }
    EXPECT_EQ(Blocks::UpdateLevelByScore(-10), 20) << "no row qualifies: the level stays";
    EXPECT_EQ(Blocks::GetNextLevelScore(), 1600000) << "at the top level";
    // The two getters below read the level stored by this call, so it has to come first.
    // GetLevelScoreByLevel takes the level as an argument and answers 0 beyond the last one.
    Blocks::UpdateLevelByScore(0);
    EXPECT_EQ(Blocks::GetCurLevelScore(), 0);
    EXPECT_EQ(Blocks::GetNextLevelScore(), 200);
    EXPECT_EQ(Blocks::GetLevelScoreByLevel(7), 42000);
    EXPECT_EQ(Blocks::GetLevelScoreByLevel(21), 0);

    // While the tutorial runs, its step decides the row target and the score is ignored: 5000
    // points would otherwise give 6.
    Player::Get()._guideData = Manager::GuideData{2, false};
    EXPECT_EQ(Blocks::GetMaxHangNumByScore(5000), 5) << "tutorial step 2";
    Player::Get()._guideData = Manager::GuideData{1, false};
    EXPECT_EQ(Blocks::GetMaxHangNumByScore(5000), 2);
}

TEST_F(BlocksRowsTest, ProtectionDueByBestScoreMovesAndDanger) {
    // Stacks single blocks in column 0 of the nine lowest rows. A cell's index is its row times 8
    // plus its column, so the head cells are 0, 8 and so on up to 64.
    const auto dangerous = [] {
        for (int row = 0; row < 9; ++row)
            Blocks::SetBlockDataByIndex(row * 8, Models::NewBlock(1, 1, row * 8));
        Blocks::UpdateMap();
    };
    struct Case {
        const char* name;
        int best, moves;
        bool danger;
        std::vector<int> script;
        int helping;
        size_t draws;
    };
    // The first draw decides whether help comes at all, the second how many rows. A draw passes
    // when it is not above its threshold, and draws start at 0, so a threshold of 80 gives 81
    // chances in 101. The draw count shows that a failed first draw asks for no second.
    const std::vector<Case> cases = {
        {"between bands: no draw", 0, 10, true, {}, 0, 0},
        {"a best score of 50000 or more: no draw", 50000, 5, true, {}, 0, 0},
        {"dangerous, move 5: 81 chances in 101", 0, 5, true, {80, 83}, 1, 2},
        {"and the miss", 0, 5, true, {81}, 0, 1},
        {"two rows when the combo draw passes 83", 0, 5, true, {0, 84}, 2, 2},
        {"safe board: 21 chances, then 1 row up to 95", 0, 5, false, {20, 95}, 1, 2},
        {"safe board, two rows from 96", 0, 5, false, {20, 96}, 2, 2},
        {"band 3 of the third row", 3000, 26, false, {11}, 0, 1},
        {"last band's upper end excluded", 0, 90, true, {}, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh engine and tables, as the board filled by a dangerous case would
        // otherwise make the next safe one dangerous. The board is filled only after the reset.
        ResetEngine();
        Blocks::InitData();
        if (c.danger) dangerous();
        Player::Get()._bestScore = c.best;
        Status().SlideNumber = c.moves;
        const auto draws = Script(c.script);
        EXPECT_EQ(Blocks::CheckSpecialProtect(), c.helping) << c.name;
        EXPECT_EQ(draws->asked.size(), c.draws) << c.name;
    }
    // The combo weights are converted once: a second protection reads the same thresholds.
    Player::Get()._bestScore = 0;
    Status().SlideNumber = 5;
    Script({0, 83, 0, 83});
    EXPECT_EQ(Blocks::CheckSpecialProtect(), 1);
    // The thresholds are 83 and 100. Taken for weights again they would give 83/183, about 45, and
    // the draw of 83 would then bring two rows.
    EXPECT_EQ(Blocks::CheckSpecialProtect(), 1) << "converted again, the first threshold would be 45";
}

TEST_F(BlocksRowsTest, IceFreezesOneTopBlockEveryFewTurnsFromFourThousandPoints) {
    // The first string is the top row, so its cells are 8 to 15, and capital letters are frozen
    // blocks. Of the heads at 8, 10, 12 and 14 the last becomes a bronze and is no candidate for
    // freezing.
    Load({"AAb.ccdd", "eeeeffff"});
    Blocks::GetBlockDataByIndex(14)->Special = static_cast<int>(Models::Special::Bronze);
    Player::Get()._curScore = 3999;
    for (int turn = 0; turn < 20; ++turn)
        EXPECT_FALSE(Blocks::GetIceBlocks().has_value()) << "below 4000 points";

    Player::Get()._curScore = 5000;
    EXPECT_FALSE(Blocks::GetIceBlocks().has_value()) << "one frozen block already: the cap of 1 is reached";
    Blocks::GetBlockDataByIndex(8)->Ice = 0;
    const auto frozen = Blocks::GetIceBlocks();
    ASSERT_TRUE(frozen.has_value()) << "the turns counted below 4000 points count too";
    ASSERT_EQ(frozen->size(), 1u);
    const int cell = frozen->front();
    EXPECT_TRUE(cell == 8 || cell == 10 || cell == 12) << cell << ": a plain, unfrozen head of the top row";
    EXPECT_EQ(Blocks::GetBlockDataByIndex(cell)->Ice, Models::kIceFrozen);

    // Thawing the block frees the cap again, so the seven refusals that follow can only come from
    // the turn counter, which the freezing has restarted.
    Blocks::GetBlockDataByIndex(cell)->Ice = 0;
    for (int turn = 1; turn < 8; ++turn) EXPECT_FALSE(Blocks::GetIceBlocks().has_value()) << "turn " << turn;
    EXPECT_TRUE(Blocks::GetIceBlocks().has_value()) << "the eighth turn since the last freezing";

    BreakModeConstant::Get().IceBlockSwitch = false;
    Blocks::ResetData();
    Load({"aabbccdd"});
    for (int turn = 0; turn < 20; ++turn) EXPECT_FALSE(Blocks::GetIceBlocks().has_value());
}

TEST_F(BlocksRowsTest, TheTutorialHandsOutItsScriptedRowsThenGeneratedOnes) {
    Player::Get()._guideData = Manager::GuideData{0, false};
    Player::Get()._guideDataNextHangIndex = 0;
    // Each entry is length, colour and starting column; the fields left out are zero. The first
    // row thus has colour 1 in columns 0 and 1 and again in columns 3 to 5.
    const std::vector<std::vector<Models::BlockData>> script = {
        {{2, 1, 0}, {3, 1, 3}}, {{2, 2, 0}, {3, 2, 2}},
        {{2, 3, 0}, {4, 3, 4}}, {{2, 4, 0}, {2, 5, 4}, {2, 1, 6}},
        {{3, 2, 0}, {3, 3, 5}}, {{2, 4, 2}, {4, 5, 4}},
        {{4, 1, 0}, {2, 2, 4}}, {{2, 3, 0}, {3, 4, 4}},
        {{2, 5, 0}, {3, 1, 2}}, {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
    };
    BlockRow firstRow;
    for (size_t i = 0; i < script.size(); ++i) {
        const BlockRow row = Blocks::GetNextBlocksData();
        ASSERT_EQ(row.size(), script[i].size()) << "row " << i;
        for (size_t j = 0; j < row.size(); ++j) EXPECT_EQ(*row[j], script[i][j]) << "row " << i;
        if (i == 0) firstRow = row;
    }
    EXPECT_EQ(Status().TotalBlockCount, 0) << "scripted rows count no blocks";
    EXPECT_GE(Cells(Blocks::GetNextBlocksData()), 5) << "then generated rows, the tutorial still running";

    Player::Get()._guideDataNextHangIndex = 0;
    const BlockRow again = Blocks::GetNextBlocksData();
    EXPECT_EQ(*again[0], *firstRow[0]);
    // Compares pointers, where the line above compares values. With shared records, a change made
    // to a block on the board would show up when the script is played again.
    EXPECT_NE(again[0], firstRow[0]) << "a row handed out again is made of new records";
}

TEST_F(BlocksRowsTest, AHelpingRowLeavesItsGapUnderASmallBottomBlock) {
    Load({"aa.bbb.."});
    // The 1 picks the second block, bbb, whose columns 3 to 5 stay empty. On each side a length
    // and then a colour is drawn: 100 means length 4, cut to the 3 columns on the left and the 2
    // on the right, with the colours 2 and 4. The gap is exactly as wide as the block above it: 3
    // + 3 + 2 = 8.
    const auto draws = Script({1, 100, 2, 100, 4});  // the block at column 3; then lengths cut to the room
    const BlockRow row = Blocks::GetNextBlocksDataCanClear();
    std::string cells(8, '.');
    for (const auto& block : row) {
        for (int i = 0; i < block->Length; ++i) cells[static_cast<size_t>(block->Pos + i)] = '#';
    }
    EXPECT_EQ(cells, "###...##");
    ASSERT_EQ(row.size(), 2u) << "4 cut to 3, then 4 cut to 2";
    EXPECT_EQ(draws->Left(), 0u);
    EXPECT_EQ(Status().TotalBlockCount, 2);

    Blocks::ResetData();
    // Both bottom blocks are 4 long, too long to leave a gap for, so the call falls back to an
    // ordinary generated row.
    Load({"aaaabbbb"});
    const auto normal = Script({20});
    EXPECT_GE(Cells(Blocks::GetNextBlocksDataCanClear()), 5);
    EXPECT_EQ(normal->asked.front(), (std::pair<int, int>{0, 100}))
        << "a normal row: its first draw is the gap";
}

}  // namespace
}  // namespace BreakMode::test
