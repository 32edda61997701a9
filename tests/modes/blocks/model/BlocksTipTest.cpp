// The hint solver: its answers and their preference order on fixture boards, stones never slid, the gold
// check, and a search that leaves the board and its records untouched.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/common/Seam.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BlocksTip.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/QueuedRows.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Models::Blocks;
using Models::MoveData;

class BlocksTipTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        Blocks::InitData();
    }
};

// Only the single block in row 1 can fill the hole at column 0 of row 0.
const std::vector<std::string> kBelowOnly = {".a......", ".bbbbccc"};
// X (cell 10) sliding right lets Y fall into its place and completes row 1, its own row; Y (cell 18)
// sliding right falls into the hole of row 1, the row under it; W (cell 28) sliding left falls two rows
// into the same hole: a row other than its own or the one under it.
const std::vector<std::string> kThreeKinds = {"....w...", "..y.v...", "ccx.dddd", "eeeeggg."};

TEST_F(BlocksTipTest, HintsPreferOtherRowsThenTheOwnRowThenTheRowBelow) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::optional<MoveData> hint;
    };
    std::vector<std::string> ownAndBelow = kThreeKinds;
    ownAndBelow[0] = "........";
    ownAndBelow[1] = "..y.....";
    const std::vector<Case> cases = {
        {"nothing can fall", {"aaaa....", "bbbb.ccc"}, std::nullopt},
        {"only a slide that clears the row under the block", kBelowOnly, MoveData{-1, 0, 9}},
        {"the own row beats the row below", ownAndBelow, MoveData{1, 0, 10}},
        {"a row two below beats the own row, though found later", kThreeKinds, MoveData{-1, 0, 28}},
    };
    for (const Case& c : cases) {
        Load(c.board);
        EXPECT_EQ(Blocks::GetClearTip(), c.hint) << c.name;
    }
}

TEST_F(BlocksTipTest, AStoneIsNeverTheBlockToSlide) {
    Load(kBelowOnly);
    Blocks::GetBlockDataByIndex(9)->Special = static_cast<int>(Models::Special::Stone);
    EXPECT_FALSE(Blocks::GetClearTip().has_value());

    // A stone may still lie in the row another block completes.
    Load({"..a.....", "s.bbbccc"});
    Blocks::GetBlockDataByIndex(0)->Special = static_cast<int>(Models::Special::Stone);
    EXPECT_EQ(Blocks::GetClearTip(), (MoveData{-1, 0, 10}));
}

TEST_F(BlocksTipTest, TheFirstClearingSlideWithoutPreference) {
    Load(kThreeKinds);
    Models::BlocksTip tip;
    EXPECT_EQ(tip.GetClearTip(Blocks::GetBlocksData()), (MoveData{1, 0, 10}));
}

TEST_F(BlocksTipTest, TheGoldCheckNamesTheGoldHeadWhenTheHintClearsIt) {
    Load(kBelowOnly);
    EXPECT_EQ(Blocks::CheckGoldWillClear({-1, 0, 9}), -1) << "no gold on the board or queued";

    Blocks::GetBlockDataByIndex(1)->Special = static_cast<int>(Models::Special::Gold);
    EXPECT_EQ(Blocks::CheckGoldWillClear({-1, 0, 9}), 1);
    EXPECT_EQ(Blocks::CheckGoldWillClear({1, 0, 9}), -1) << "a slide that clears nothing";
    EXPECT_EQ(Blocks::CheckGoldWillClear({7, 0, 9}), -1) << "a slide off the board is refused";

    Load({".a...g..", ".bbbbccc"});
    Blocks::GetBlockDataByIndex(13)->Special = static_cast<int>(Models::Special::Gold);
    EXPECT_EQ(Blocks::CheckGoldWillClear({-1, 0, 9}), -1) << "the cleared row does not hold the gold block";
}

TEST_F(BlocksTipTest, ASearchLeavesTheBoardItsRecordsAndTheirValuesAlone) {
    Load(kThreeKinds);
    const Models::BlocksArray records = Blocks::GetBlocksData();
    const std::string before = Models::BoardText::Write(records);
    EXPECT_TRUE(Blocks::GetClearTip().has_value());
    Blocks::GetBlockDataByIndex(28)->Special = static_cast<int>(Models::Special::Gold);
    const std::string withGold = Models::BoardText::Write(records);
    EXPECT_EQ(Blocks::CheckGoldWillClear({-1, 0, 28}), 28);
    EXPECT_EQ(Models::BoardText::Write(Blocks::GetBlocksData()), withGold);
    EXPECT_NE(before, withGold);
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(Blocks::GetBlocksData()[i], records[i]) << i;
}

}  // namespace
}  // namespace BreakMode::test
