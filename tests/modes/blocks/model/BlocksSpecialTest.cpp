// Special blocks on the model: the bronze split with its covering search, the colour clear, the long-block
// split, the gold effect type, score factors, gold changes, and the switched-off stones.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Models::BlockData;
using Models::BlockRow;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Special;

constexpr int kBronze = static_cast<int>(Special::Bronze);
constexpr int kGold = static_cast<int>(Special::Gold);

class BlocksSpecialTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        Blocks::InitData();
    }
    // The pieces as {length, pos, special, ice}.
    static std::vector<std::array<int, 4>> Pieces(const BlockRow& row) {
        // Copies the fields out because a row holds pointers, and comparing those would test
        // identity instead of content. Colour is left out of the comparison.
        std::vector<std::array<int, 4>> out;
        for (const auto& b : row) out.push_back({b->Length, b->Pos, b->Special, b->Ice});
        return out;
    }
    // Changes the block's own record on the board, so the cell must be one where a block is found.
    // Load makes plain blocks only, which is why specials are set afterwards.
    static void SetSpecial(int cell, Special special) {
        Blocks::GetBlockDataByIndex(cell)->Special = static_cast<int>(special);
    }
};

TEST_F(BlocksSpecialTest, BronzeSplitsTheBlocksTouchingItIncludingOneCoveringItFromTheLeft) {
    // The bronze block (length 2 at cells 26, 27) has just been cleared with its row.
    Load({".aaaa...", "........", "..bbb...", "........", "........"});
    // The bottom row is row 0, so the bronze lies in row 3, columns 2 and 3. Below it bbb starts
    // at 18, directly under its first cell. Above it aaaa starts at 33, one column further left,
    // so looking only for heads over the bronze's own cells would miss it.
    const BlockData bronze{2, 3, 26, kBronze, 0, 0};
    Script({5});  // the length-3 block splits 1 + 2
    BlockRow pieces;
    std::vector<std::array<int, 2>> edgeToNew;
    // Heads below the bronze are listed before those above. The block of length 4 is halved
    // without a draw, which is why one scripted number is enough for two splits.
    EXPECT_EQ(Blocks::SplitSpecialEdgeBlocks(bronze, pieces, edgeToNew), (std::vector<int>{18, 33}));
    EXPECT_EQ(Pieces(pieces),
              (std::vector<std::array<int, 4>>{{1, 18, 0, 0}, {2, 19, 0, 0}, {2, 33, 0, 0}, {2, 35, 0, 0}}));
    // Each pair holds the old head, which stays the head of the left piece, and the head of the
    // new right piece: 18 + 1 = 19 and 33 + 2 = 35.
    EXPECT_EQ(edgeToNew, (std::vector<std::array<int, 2>>{{18, 19}, {33, 35}}));
    // The returned piece and the board's block are the same record, not equal copies.
    EXPECT_EQ(Blocks::GetBlockDataByIndex(35), pieces[3]);
    EXPECT_EQ(MapRows(Blocks::GetBoard(), 5)[0], ".####...") << "the pieces cover the same cells";
    EXPECT_EQ(Blocks::GetBlockDataByIndex(33)->Length, 2);
}

TEST_F(BlocksSpecialTest, BronzeSplitRulesForEdgeBlocks) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        BlockData bronze;
        std::vector<int> script;
        std::vector<int> split;
        std::vector<std::array<int, 4>> pieces;
    };
    // For a length-3 block a draw of 5 gives 1 + 2, as in the test above, while 6 and 7 give 2 +
    // 1. In the first case the bronze starts at 72, in row 9, and covers columns 0 to 2, so bbbb
    // from 68 is not touched and stays whole.
    const std::vector<Case> cases = {
        {"in the top row only the blocks below split",
         {"........", "aaa.bbbb", "........", "........", "........", "........", "........", "........",
          "........", "........"},
         {3, 1, 72, kBronze, 0, 0},
         {7},
         {64},
         {{2, 64, 0, 0}, {1, 66, 0, 0}}},
        {"single cells stay whole",
         {"a.b.....", "........", "c.c....."},
         {3, 1, 8, kBronze, 0, 0},
         {},
         {},
         {}},
        {"a frozen length-3 block gives two frozen pieces",
         {"AAA.....", "........"},
         {2, 1, 1, kBronze, 0, 0},
         {6},
         {8},
         {{2, 8, 0, 2}, {1, 10, 0, 2}}},
        {"the covering block from the left below",
         {"........", "aaaa...."},
         {2, 1, 10, kBronze, 0, 0},
         {},
         {0},
         {{2, 0, 0, 0}, {2, 2, 0, 0}}},
    };
    for (const Case& c : cases) {
        Load(c.board);
        const auto draws = Script(c.script);
        BlockRow pieces;
        std::vector<std::array<int, 2>> edgeToNew;
        EXPECT_EQ(Blocks::SplitSpecialEdgeBlocks(c.bronze, pieces, edgeToNew), c.split) << c.name;
        EXPECT_EQ(Pieces(pieces), c.pieces) << c.name;
        // An unused number would mean that a split which needs a draw did not happen.
        EXPECT_EQ(draws->Left(), 0u) << c.name;
    }
}

TEST_F(BlocksSpecialTest, GoldAndBronzeEdgeBlocksAreLeftWhole) {
    Load({"aaa.bb..", "........"});
    SetSpecial(8, Special::Gold);
    SetSpecial(12, Special::Bronze);
    BlockRow pieces;
    std::vector<std::array<int, 2>> edgeToNew;
    // This bronze covers columns 2 to 5 of the bottom row, so it touches both blocks above: the
    // gold one reaches in from the left with its last cell, and the bronze one starts at column 4.
    // Only their special type keeps them whole.
    EXPECT_TRUE(Blocks::SplitSpecialEdgeBlocks({4, 1, 2, kBronze, 0, 0}, pieces, edgeToNew).empty());
    EXPECT_EQ(Blocks::GetBlockDataByIndex(8)->Length, 3);
}

TEST_F(BlocksSpecialTest, ColourClearTakesTheLargestPlainColourGroup) {
    // Blue (a) and red (d) both have three plain blocks; a gold red block does not count.
    struct Case {
        int tieDraw;
        std::vector<int> cleared;
    };
    for (const Case& c : {Case{0, {3, 8, 15}}, Case{1, {5, 11, 14}}}) {
        Load({"a..d..da", "...a.d.."});
        // The gold block has colour 4, the same as d. If it counted, red would lead by four to
        // three and there would be no tie to draw for.
        Blocks::SetBlockDataByIndex(10, Models::NewBlock(1, 4, 10, kGold));
        Blocks::UpdateMap();
        const auto draws = Script({c.tieDraw});
        // Draw 0 keeps the first colour and draw 1 takes the later one; the cleared cells come
        // back in ascending order.
        EXPECT_EQ(Blocks::ClearColorBlocks(), c.cleared) << c.tieDraw;
        EXPECT_EQ(draws->asked, (std::vector<std::pair<int, int>>{{0, 1}})) << "one draw per tie";
        EXPECT_TRUE(Blocks::HaveBlock(10)) << "the special of the colour stays";
        for (const int cell : c.cleared) EXPECT_FALSE(Blocks::HaveBlock(cell));
    }

    Load({"AaA....."});
    EXPECT_EQ(Blocks::ClearColorBlocks(), (std::vector<int>{0, 1, 2})) << "frozen blocks of the colour too";
    // A frozen block hit by the clear is reported like the others but stays on the board with its
    // ice broken, while the plain block at cell 1 is removed.
    EXPECT_EQ(Blocks::GetBlockDataByIndex(0)->Ice, Models::kIceBroken);
    EXPECT_EQ(Blocks::GetBlockDataByIndex(2)->Ice, Models::kIceBroken);
    EXPECT_FALSE(Blocks::HaveBlock(1));

    Load({"aaa....."});
    SetSpecial(0, Special::Gold);
    EXPECT_FALSE(Blocks::ClearColorBlocks().has_value()) << "only specials on the board";
}

TEST_F(BlocksSpecialTest, LongBlockSplitCutsTheLongestPlainBlocksIntoSingleCells) {
    Load({"aaaa.bbb", "cccc.ddd"});
    Blocks::GetBlockDataByIndex(0)->Ice = Models::kIceFrozen;
    std::vector<int> cleared;
    BlockRow pieces;
    std::vector<std::vector<int>> edgeToNew;
    Blocks::SplitB421(cleared, pieces, edgeToNew);
    EXPECT_EQ(cleared, (std::vector<int>{0, 8}));
    EXPECT_EQ(pieces.size(), 8u);
    // Each inner list starts with the old head and names the cells of all the single pieces, so
    // two blocks of length 4 give 8 pieces. The pieces keep the ice of the block they came from.
    EXPECT_EQ(edgeToNew, (std::vector<std::vector<int>>{{0, 1, 2, 3}, {8, 9, 10, 11}}));
    for (int cell : {0, 1, 2, 3})
        EXPECT_EQ(Blocks::GetBlockDataByIndex(cell)->Ice, Models::kIceFrozen) << cell;
    EXPECT_EQ(Blocks::GetBlockDataByIndex(5)->Length, 3)
        << "the length-3 blocks stay while a longer one exists";

    Load({"aaa.bbb.", "..cc...."});
    SetSpecial(12, Special::Bronze);
    // The three output lists still hold the previous result. The call replaces their content, so
    // callers need not empty them, and when nothing can be cut they come back empty.
    Blocks::SplitB421(cleared, pieces, edgeToNew);
    EXPECT_EQ(cleared, (std::vector<int>{8})) << "with no plain length-4 block, the plain length-3 ones";
    EXPECT_EQ(Blocks::GetBlockDataByIndex(12)->Length, 3) << "a special is never cut";

    Load({"aa..bb.."});
    Blocks::SplitB421(cleared, pieces, edgeToNew);
    EXPECT_TRUE(cleared.empty());
    EXPECT_TRUE(pieces.empty());
}

TEST_F(BlocksSpecialTest, GoldEffectTypeByWeights) {
    struct Case {
        const char* weights;
        int draw;
        int type;
    };
    // The weights become running percentages, and the first one not below the draw wins: 1:1:2
    // gives 25, 50 and 100, so 25 is type 0, 26 is type 1 and 51 is type 2. Text that is no weight
    // list falls back to type 0.
    for (const Case c :
         {Case{"1:0:0", 1, 0}, Case{"1:0:0", 100, 0}, Case{"1:1:2", 25, 0}, Case{"1:1:2", 26, 1},
          Case{"1:1:2", 50, 1}, Case{"1:1:2", 51, 2}, Case{"1:1:2", 100, 2}, Case{"x", 60, 0}}) {
        ResetEngine();
        BreakModeConstant::Get().SpecialGoldEffWeight = c.weights;
        Script({c.draw});
        EXPECT_EQ(Blocks::GetSpecialGoldEffType(), c.type) << c.weights << " " << c.draw;
    }
}

TEST_F(BlocksSpecialTest, ScoreFactorsAndGoldChanges) {
    EXPECT_EQ(Blocks::GetSpecialScoreTimesBySpecialType(3), 2);
    EXPECT_EQ(Blocks::GetSpecialScoreTimesBySpecialType(2), 2);
    EXPECT_EQ(Blocks::GetSpecialScoreTimesBySpecialType(4), 4);

    // Asked before anything is loaded: with no gold on the board the answer is -1, since 0 is a
    // valid cell.
    EXPECT_EQ(Blocks::ChangeGoldToCommon(), -1);
    Load({"aa.bb...", "cc......"});
    // Gold is set at 11 before 8 on purpose. The changes below take 8 first, so the order follows
    // the cells and not the time of setting, and each call changes one block only.
    SetSpecial(11, Special::Gold);
    SetSpecial(8, Special::Gold);
    EXPECT_TRUE(Blocks::BlocksHaveSpecialGold());
    EXPECT_EQ(Blocks::ChangeGoldToBronze(), 8);
    EXPECT_EQ(Blocks::GetBlockDataByIndex(8)->Special, kBronze);
    EXPECT_EQ(Blocks::ChangeGoldToCommon(), 11);
    EXPECT_EQ(Blocks::GetBlockDataByIndex(11)->Special, 0);
    EXPECT_FALSE(Blocks::BlocksHaveSpecialGold());
}

TEST_F(BlocksSpecialTest, StonesStayOffWhileTheirSwitchIsOff) {
    Load({"a.bb.ccc"});
    Models::Player::Get()._guideData = Manager::GuideData{4, true};
    Models::Player::Get()._curScore = 90000;
    // The rows themselves are not needed, only their number: stones also wait for enough generated
    // rows, and twelve is more than the ten required.
    for (int i = 0; i < 12; ++i) (void)Blocks::GetNextBlocksData();
    EXPECT_FALSE(Blocks::GetStoneBlocks().has_value());

    // Only the switch differs from the refused call above, so score, rows and board were already
    // sufficient there.
    BreakModeConstant::Get().StoneSwitch = true;
    const auto stone = Blocks::GetStoneBlocks();
    ASSERT_TRUE(stone.has_value()) << "score and rows reached";
    EXPECT_TRUE(*stone == 0 || *stone == 2) << "a plain block of length 1 or 2";
    EXPECT_EQ(Blocks::GetBlockDataByIndex(*stone)->Special, static_cast<int>(Special::Stone));
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.StoneCountGenerate, 1);
    EXPECT_FALSE(Blocks::GetStoneBlocks().has_value()) << "ten rows must pass again";
}

}  // namespace
}  // namespace BreakMode::test
