// The achievement tables: as loaded they have no rows, so every figure is 0; over rows the figure is that
// of the last row whose threshold is reached.
#include <gtest/gtest.h>

#include "modes/blocks/model/Achievement.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Models::Achievement;
using Models::AchievementRow;

TEST_F(BlocksTest, EveryAchievementFigureIsZeroWithTheTablesAsLoaded) {
    for (const int v : {-1, 0, 10, 1000}) EXPECT_EQ(Achievement::GetPercentByRemoveNumber(v), 0) << "not loaded yet";
    ASSERT_TRUE(Achievement::LoadData());
    ASSERT_NE(Achievement::RemoveNumberConfig(), nullptr);
    EXPECT_TRUE(Achievement::RemoveNumberConfig()->data.empty());
    for (const int v : {-1, 0, 10, 1000}) {
        EXPECT_EQ(Achievement::GetPercentByRemoveNumber(v), 0);
        EXPECT_EQ(Achievement::GetPercentByIceNumber(v), 0);
        EXPECT_EQ(Achievement::GetPercentByDW(v), 0);
        EXPECT_EQ(Achievement::GetPercentByComboNumber(v), 0);
        EXPECT_EQ(Achievement::GetPercentByStepScore(v), 0);
        EXPECT_EQ(Achievement::GetPercentBySkillMovesNumber(v), 0);
    }
}

TEST_F(BlocksTest, AnAchievementFigureIsTheLastRowReached) {
    ASSERT_TRUE(Achievement::LoadData());
    const std::vector<AchievementRow> rows = {{1, 0, 10}, {2, 10, 50}, {3, 50, 90}};
    Achievement::ComboNumberConfig()->data = rows;
    Achievement::SkillMovesConfig()->data = {{1, 5, 30}};
    struct Case {
        int value;
        int percent;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 10}, Case{9, 10}, Case{10, 50}, Case{49, 50}, Case{50, 90}, Case{1000, 90}})
        EXPECT_EQ(Achievement::GetPercentByComboNumber(c.value), c.percent) << c.value;
    EXPECT_EQ(Achievement::GetPercentBySkillMovesNumber(4), 0);
    EXPECT_EQ(Achievement::GetPercentBySkillMovesNumber(5), 30);
    EXPECT_EQ(Achievement::GetPercentByRemoveNumber(1000), 0) << "each kind has its own table";
    // A loaded table stays for the run: loading again keeps its rows.
    ASSERT_TRUE(Achievement::LoadData());
    EXPECT_EQ(Achievement::GetPercentByComboNumber(10), 50);
}

}  // namespace
}  // namespace BreakMode::test
