// The board model: queries, moves, gravity, rising rows, row clears, the slide range, and the range
// guards that keep every write on the board.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "modes/blocks/model/Blocks.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Models::BlockRef;
using Models::Blocks;
using Models::FallData;

// Blocks is used through static calls, so these tests share one board, and InitData runs before
// each of them. Boards are drawn with the top row first: the last string is row 0, and a cell's
// number is row * 8 + column, so ".....aaa" on its own puts a head at cell 5. MapRows marks
// covered cells with '#', which compares occupancy without saying which block covers a cell.
class BoardTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        Blocks::InitData();
    }
};

TEST_F(BoardTest, EmptyBoardAnswersNothingEverywhere) {
    EXPECT_EQ(Blocks::GetHangNum(), 0);
    EXPECT_FALSE(Blocks::IsDangerous());
    EXPECT_FALSE(Blocks::IsScare());
    EXPECT_TRUE(Blocks::DownBlocks().empty());
    // Both lists start filled, so the checks after the call prove that ClearBlocks empties them
    // even when no row is full.
    std::vector<int> rows{7};
    std::vector<BlockRef> specials{Models::NewEmptyBlock()};
    EXPECT_FALSE(Blocks::ClearBlocks(rows, specials));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(specials.empty());
    for (const int cell : {-1, 0, 79, 80, 1000}) {
        EXPECT_FALSE(Blocks::HaveBlock(cell)) << cell;
        EXPECT_FALSE(Blocks::HaveSpecial(cell)) << cell;
        EXPECT_FALSE(Blocks::HaveIce(cell)) << cell;
        EXPECT_EQ(Blocks::GetBlockDataByIndex(cell), nullptr) << cell;
    }
    EXPECT_TRUE(Blocks::IsEmpty(0));
    // IsEmpty is not the opposite of HaveBlock. Off the board both answer false, so a caller
    // looking for room never gets a cell beyond the edge as free.
    EXPECT_FALSE(Blocks::IsEmpty(-1));
    EXPECT_FALSE(Blocks::IsEmpty(80));
}

TEST_F(BoardTest, HeightDangerAndScareFollowTheHighestCoveredRow) {
    struct Case {
        int topRow;  // -1: empty board
        int hang;
        bool scare;
        bool dangerous;
    };
    // The height is the highest covered row plus one. A block in row 7 gives 8, where the scare
    // state begins, and one in row 8 gives 9, where the danger state joins it.
    for (const Case c : {Case{-1, 0, false, false}, Case{6, 7, false, false}, Case{7, 8, true, false},
                         Case{8, 9, true, true}, Case{9, 10, true, true}}) {
        Blocks::ResetData();
        if (c.topRow >= 0) {
            Blocks::SetBlockDataByIndex(c.topRow * 8 + 5, Models::NewBlock(2, 1, c.topRow * 8 + 5));
            // The record was written straight into its slot, so the map of covered cells is
            // rebuilt from the records before the height is read.
            Blocks::UpdateMap();
        }
        EXPECT_EQ(Blocks::GetHangNum(), c.hang) << c.topRow;
        EXPECT_EQ(Blocks::IsScare(), c.scare) << c.topRow;
        EXPECT_EQ(Blocks::IsDangerous(), c.dangerous) << c.topRow;
    }
}

TEST_F(BoardTest, GravityMovesEachBlockAsFarAsItsWholeLengthFits) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        // Each fall holds the change in rows and the head cell before the fall. {-2, 16} is the
        // block in row 2, column 0 landing in row 0. The order of the list is checked too.
        std::vector<FallData> falls;
        std::vector<std::string> after;
    };
    // In the stacked case "a" drops from cell 24 to cell 0 before "b" leaves cell 40. "b"
    // therefore finds row 0 taken and stops at cell 8, four rows down. Handled the other way
    // round, "b" would be stopped by "a" while it still hung in row 3.
    const std::vector<Case> cases = {
        {"a length-3 block over a gap of two cells stays",
         {"aaa.....", "..bbb.cc"},
         {},
         {"###.....", "..###.##"}},
        {"a block with all its cells free falls several rows at once",
         {"aaa.....", "........", "...bb..."},
         {{-2, 16}},
         {"........", "........", "#####..."}},
        {"stacked blocks land in one pass, the lowest first",
         {"bb......", "........", "a.......", "........", "........", "........"},
         {{-3, 24}, {-4, 40}},
         {"........", "........", "........", "........", "##......", "#......."}},
        {"a block stops on the first occupied cell under any of its cells",
         {"..cccc..", "........", "....d..."},
         {{-1, 18}},
         {"........", "..####..", "....#..."}},
    };
    for (const Case& c : cases) {
        Load(c.before);
        EXPECT_EQ(Blocks::DownBlocks(), c.falls) << c.name;
        EXPECT_EQ(MapRows(Blocks::GetBoard(), static_cast<int>(c.after.size())), c.after) << c.name;
    }
}

// Views hold on to a BlockRef, so a fall has to move the record itself and update its Pos. The
// vacated slot needs a record of its own, otherwise one record would sit in two slots and a change
// to one would show in both.
TEST_F(BoardTest, FallenBlocksKeepTheirRecordsAndHeadsMatchSlots) {
    Load({"aaa.....", "........", "........"});
    const BlockRef block = Blocks::GetBlockDataByIndex(16);
    ASSERT_NE(block, nullptr);
    Blocks::DownBlocks();
    EXPECT_EQ(Blocks::GetBlockDataByIndex(0), block) << "the view's record is the one that moved";
    EXPECT_EQ(block->Pos, 0);
    EXPECT_FALSE(Blocks::HaveBlock(16));
    EXPECT_EQ(*Blocks::GetBlocksData()[16], Models::BlockData{}) << "the old slot holds a new empty record";
}

TEST_F(BoardTest, SlideMovesTheSameRecordAndEmptiesItsOldSlot) {
    Load({".aaa...."});
    const BlockRef block = Blocks::GetBlockDataByIndex(1);
    const BlockRef oldSlot = Blocks::GetBlocksData()[1];
    // A move names a column step, a row step and the head cell it starts from, so {-1, 0, 1} takes
    // the head from cell 1 to cell 0. The new place overlaps the block's own old cells 1 and 2,
    // which must not count as obstacles.
    EXPECT_TRUE(Blocks::MoveBlock({-1, 0, 1}));
    EXPECT_EQ(Blocks::GetBlockDataByIndex(0), block);
    EXPECT_EQ(block->Pos, 0);
    EXPECT_FALSE(Blocks::HaveBlock(1));
    EXPECT_NE(Blocks::GetBlocksData()[1], oldSlot);
    EXPECT_EQ(MapRows(Blocks::GetBoard(), 1), std::vector<std::string>{"###....."});
}

TEST_F(BoardTest, MovesThatWouldLeaveTheRowOrTheBoardAreRefusedWithALogLine) {
    struct Case {
        const char* name;
        Models::MoveData move;
    };
    // The block covers columns 5 to 7. Two steps right would need columns 7 to 9, and six steps
    // left would put the head at column -1. A refused move must leave the record, its Pos and the
    // map as they were.
    for (const Case& c : {Case{"past the right edge", {2, 0, 5}}, Case{"past the left edge", {-6, 0, 5}},
                          Case{"below the bottom row", {0, -1, 5}}, Case{"no block there", {1, 0, 0}},
                          Case{"outside the board", {1, 0, 95}}}) {
        Load({".....aaa"});
        engine::LogCapture log;
        EXPECT_FALSE(Blocks::MoveBlock(c.move)) << c.name;
        EXPECT_EQ(log.CountKind(engine::LogKind::Error), 1u) << c.name;
        EXPECT_EQ(Blocks::GetBlockDataByIndex(5)->Pos, 5) << c.name;
        EXPECT_EQ(MapRows(Blocks::GetBoard(), 1), std::vector<std::string>{".....###"}) << c.name;
    }
}

// The range gives columns for the head, not for the block's far end. A length-4 block with a clear
// row to its right stops at column 4, because 4 + 4 = 8. In "aa.b..cc" the single block at column
// 3 can reach column 2 on the left and column 5 on the right.
TEST_F(BoardTest, SlideRangeIsThePairOfHeadColumnsReachableOverEmptyCells) {
    struct Case {
        const char* row;
        int head;
        std::array<int, 2> range;
    };
    for (const Case& c :
         {Case{"..aaaa..", 2, {0, 4}}, Case{".baaaac.", 2, {2, 2}}, Case{"a.......", 0, {0, 7}},
          Case{"b...aaaa", 4, {1, 4}}, Case{"aa.b..cc", 3, {2, 5}}}) {
        Load({c.row});
        EXPECT_EQ(Blocks::GetEdgeIndex(*Blocks::GetBlockDataByIndex(c.head)), c.range) << c.row;
    }
}

TEST_F(BoardTest, RisingMovesEveryBlockUpOneRowAndRefusesAnOccupiedTopRow) {
    EXPECT_TRUE(Blocks::UpBlocks()) << "an empty board rises quietly";
    EXPECT_EQ(Blocks::GetHangNum(), 0);

    Load({"aa......", "...bbb.c"});
    const BlockRef b = Blocks::GetBlockDataByIndex(3);
    EXPECT_TRUE(Blocks::UpBlocks());
    EXPECT_EQ(b->Pos, 11);
    EXPECT_EQ(Blocks::GetBlockDataByIndex(11), b);
    EXPECT_EQ(MapRows(Blocks::GetBoard(), 3), (std::vector<std::string>{"##......", "...###.#", "........"}));

    // Ten rows fill the board, so "a" lies in row 9 at cell 9 * 8 + 4 = 76 and "b" at cell 0. The
    // rise is refused as a whole: "b" has room above it and still stays where it was.
    std::vector<std::string> full(10, "........");
    full[0] = "....a...";
    full[9] = "b.......";
    Load(full);
    engine::LogCapture log;
    EXPECT_FALSE(Blocks::UpBlocks()) << "a block in the top row has nowhere to go: the board overflows";
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "overflows"));
    EXPECT_TRUE(Blocks::HaveBlock(76));
    EXPECT_TRUE(Blocks::HaveBlock(0));
}

TEST_F(BoardTest, AddedRowsPlaceTheQueuedRecordsThemselvesOrNothing) {
    const Models::BlockRow row = {Models::NewBlock(2, 1, 0), Models::NewBlock(3, 2, 4)};
    EXPECT_TRUE(Blocks::AddBlocks(row));
    EXPECT_EQ(Blocks::GetBlockDataByIndex(0), row[0]);
    EXPECT_EQ(Blocks::GetBlockDataByIndex(4), row[1]);
    EXPECT_EQ(MapRows(Blocks::GetBoard(), 1), std::vector<std::string>{"##..###."});

    // Row 0 is already covered at columns 0, 1, 4, 5 and 6. The bad rows overlap a placed block,
    // run past the last column, use length 5, put two blocks on one cell, or hold a null record.
    // In the fourth row the first block alone would fit at column 2, so the unchanged map shows
    // that a row is checked in full before anything is placed.
    for (const Models::BlockRow& bad :
         {Models::BlockRow{Models::NewBlock(2, 1, 1)}, Models::BlockRow{Models::NewBlock(3, 1, 6)},
          Models::BlockRow{Models::NewBlock(5, 1, 2)},
          Models::BlockRow{Models::NewBlock(1, 1, 2), Models::NewBlock(2, 1, 2)},
          Models::BlockRow{nullptr}}) {
        engine::LogCapture log;
        EXPECT_FALSE(Blocks::AddBlocks(bad));
        EXPECT_EQ(log.CountKind(engine::LogKind::Error), 1u);
        EXPECT_EQ(MapRows(Blocks::GetBoard(), 1), std::vector<std::string>{"##..###."});
    }
}

TEST_F(BoardTest, ClearingAFullRowThawsFrozenBlocksByOneLayer) {
    Load({"aaBBcccc"});
    std::vector<int> rows;
    std::vector<BlockRef> specials;
    EXPECT_TRUE(Blocks::ClearBlocks(rows, specials));
    EXPECT_EQ(rows, std::vector<int>{0});
    ASSERT_TRUE(Blocks::HaveBlock(2));
    // One clear takes the ice from frozen to broken and keeps the block. From then on HaveIce
    // answers false while IsIce still answers true, so the two are not interchangeable.
    EXPECT_EQ(Blocks::GetBlockDataByIndex(2)->Ice, Models::kIceBroken);
    EXPECT_FALSE(Blocks::HaveIce(2));
    EXPECT_TRUE(Blocks::IsIce(2));
    EXPECT_EQ(MapRows(Blocks::GetBoard(), 1), std::vector<std::string>{"..##...."});
    EXPECT_FALSE(Blocks::ClearBlocks(rows, specials)) << "the frozen block's row is no longer full";

    // Columns 2 and 3 are still held by the thawed block. The new blocks cover 0 to 1 and 4 to 7,
    // which fills the row again for the second clear.
    Blocks::AddBlocks({Models::NewBlock(2, 1, 0), Models::NewBlock(4, 3, 4)});
    EXPECT_TRUE(Blocks::ClearBlocks(rows, specials));
    EXPECT_EQ(Blocks::GetHangNum(), 0) << "the next clear of its row removes the thawed block";
}

TEST_F(BoardTest, TwoFullRowsClearTogetherLowerRowAndItsSpecialsFirst) {
    Load({"........", "aaaabbbb", "ccddddee"});
    // The special kinds are set in the order 12, 8, 6 but must be reported as 6, 8, 12: row 0
    // before row 1, and from left to right within a row.
    Blocks::GetBlockDataByIndex(12)->Special = static_cast<int>(Models::Special::Gold);
    Blocks::GetBlockDataByIndex(8)->Special = static_cast<int>(Models::Special::Bronze);
    Blocks::GetBlockDataByIndex(6)->Special = static_cast<int>(Models::Special::Bronze);
    const BlockRef gold = Blocks::GetBlockDataByIndex(12);
    std::vector<int> rows;
    std::vector<BlockRef> specials;
    EXPECT_TRUE(Blocks::ClearBlocks(rows, specials));
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
    ASSERT_EQ(specials.size(), 3u);
    EXPECT_EQ(specials[0]->Pos, 6);
    EXPECT_EQ(specials[1]->Pos, 8);
    EXPECT_EQ(specials[2], gold) << "the removed block's own record, readable after its slot was emptied";
    EXPECT_EQ(Blocks::GetHangNum(), 0);
}

TEST_F(BoardTest, AStoneInAFullRowIsRemovedButNotReported) {
    Load({"aabbbccc"});
    Blocks::GetBlockDataByIndex(2)->Special = static_cast<int>(Models::Special::Stone);
    std::vector<int> rows;
    std::vector<BlockRef> specials;
    EXPECT_TRUE(Blocks::ClearBlocks(rows, specials));
    EXPECT_TRUE(specials.empty());
    EXPECT_FALSE(Blocks::HaveBlock(2));

    // A Board object of its own is separate from the one behind the static Blocks calls. Here the
    // same full row is cleared with reportStones on, and the stone at cell 2 now appears in the
    // list.
    Models::Board solverCopy;
    solverCopy.SetBlocksData(Picture({"aabbbccc"}));
    solverCopy.GetBlockDataByIndex(2)->Special = static_cast<int>(Models::Special::Stone);
    EXPECT_TRUE(solverCopy.ClearBlocks(rows, specials, /*reportStones=*/true));
    ASSERT_EQ(specials.size(), 1u) << "the hint solver's clear reports stones too";
    EXPECT_EQ(specials[0]->Pos, 2);
}

TEST_F(BoardTest, WritesOutsideTheBoardDoNothing) {
    Blocks::SetBlockDataByIndex(80, Models::NewBlock(1, 1, 80));
    Blocks::SetBlockDataByIndex(-1, Models::NewBlock(1, 1, -1));
    Blocks::ClearBlockDataByIndex(99);
    // A record reaching past the last cell (a broken caller) covers nothing outside the map.
    Blocks::SetBlockDataByIndex(78, Models::NewBlock(4, 1, 78));
    // Of the four cells 78 to 81 only 78 and 79 exist. The rebuild covers those two, both in row
    // 9, so the height is 10.
    Blocks::UpdateMap();
    EXPECT_FALSE(Blocks::IsEmpty(79));
    EXPECT_EQ(Blocks::GetHangNum(), 10);
}

// The moves keep the map cell by cell; after any run of them it is still exactly what a rebuild from the
// records gives.
TEST_F(BoardTest, TheMapStaysTheCoverOfTheRecordsThroughLongPlay) {
    // The fixed seed, used without a distribution class, gives the same boards on each run, so a
    // failing turn can be repeated.
    std::mt19937 random(7);
    Models::Board& board = Blocks::GetBoard();
    std::vector<int> rows;
    std::vector<BlockRef> specials;
    for (int turn = 0; turn < 2000; ++turn) {
        std::vector<BlockRef> row;
        for (int column = 0; column < Models::kLie;) {
            const int length = 1 + static_cast<int>(random() % 4);
            // A length that would pass the last column, or a one-in-three draw, leaves this column
            // empty and moves on by one. The blocks of a row therefore never overlap or leave it.
            if (column + length > Models::kLie || random() % 3 == 0) {
                ++column;
                continue;
            }
            row.push_back(Models::NewBlock(length, 1, column, 0, random() % 5 == 0 ? Models::kIceFrozen : 0));
            column += length;
        }
        // UpBlocks leaves row 0 free for the new row. When the top row is occupied it refuses, and
        // the board is emptied so that play can go on.
        if (!board.UpBlocks()) board.ResetData();
        (void)board.AddBlocks(row);
        // A coin toss before each cell can end the scan without a slide. Otherwise the first head
        // found, counting down from the last cell, slides as far right as its range allows.
        for (int cell = Models::kCells - 1; cell >= 0 && random() % 2 == 0; --cell) {
            if (!board.HaveBlock(cell)) continue;
            const Models::EdgeIndex edges = board.GetEdgeIndex(*board.GetBlockDataByIndex(cell));
            const int column = Models::GetLieByPos(cell);
            if (edges[1] > column) (void)board.MoveBlock({edges[1] - column, 0, cell});
            break;
        }
        // A clear can leave blocks hanging, and their fall can fill another row, so both steps
        // repeat until a settled board has nothing left to clear.
        do {
            (void)board.DownBlocks();
        } while (board.ClearBlocks(rows, specials));
        // The rebuild is done on a copy. Rebuilding the played board would repair its map each
        // turn and hide errors that build up over many moves.
        Models::Board rebuilt = board.Copy();
        rebuilt.UpdateMap();
        ASSERT_EQ(board.Map(), rebuilt.Map()) << "turn " << turn << "\n" << board.DrawMap();
    }
}

}  // namespace
}  // namespace BreakMode::test
