// The tunables: defaults, the cell size and its effect ratios (the same at every entry into the mode),
// the screen scale and the empty-cell bands.
#include <gtest/gtest.h>

#include "engine/camera/Screen.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Models::BreakModeConstant;

using BreakModeConstantTest = BlocksTest;

// The edges place the grid's centre at the origin: 8 columns of 120 give -960 / 2 = -480, and 10
// rows give -1200 / 2 = -600.
TEST_F(BreakModeConstantTest, DefaultsAreTheRunsFirstValues) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    EXPECT_EQ(k.BlockWidth, 120);
    EXPECT_EQ(k.BlockGroupEdgeLeft, -480);
    EXPECT_EQ(k.BlockGroupEdgeBottom, -600);
    EXPECT_EQ(k.ScreenWidth, static_cast<float>(engine::Screen::Width()));
    EXPECT_TRUE(k.SpecialBronzeSwitch);
    EXPECT_TRUE(k.SpecialGoldSwitch);
    EXPECT_TRUE(k.IceBlockSwitch);
    EXPECT_FALSE(k.StoneSwitch);
    EXPECT_FALSE(k.SpecialRainbowSwitch);
    EXPECT_EQ(k.SceneVersion, "3");
    EXPECT_FALSE(k.EmptyBlockRate[0].has_value()) << "empty until the scene start fills the bands";

    // Get hands out the shared values themselves, so this write would stay in force for later code
    // until ResetEngine restores the defaults.
    BreakModeConstant::Get().BlockWidth = 90;
    ResetEngine();
    EXPECT_EQ(BreakModeConstant::Get().BlockWidth, 120) << "a new run starts from the defaults";
}

TEST_F(BreakModeConstantTest, CellSizeSetsTheEdgesAndRatiosAgainstTheDefaultCell) {
    // The second pass repeats the same call to show that ratios are taken against the default cell
    // of 120. Measured against the current size, the second entry would give 116 / 116 = 1 and
    // effects would change scale.
    for (int entry = 1; entry <= 2; ++entry) {
        // A height of 0 means square cells, so the height becomes 116 too. The edges follow as -4
        // * 116 = -464 and -5 * 116 = -580.
        BreakModeConstant::UpdateBlockSize(116, 0);
        const Models::BreakModeValues& k = BreakModeConstant::Get();
        EXPECT_EQ(k.BlockWidth, 116) << "entry " << entry;
        EXPECT_EQ(k.BlockHeight, 116) << "entry " << entry;
        EXPECT_EQ(k.BlockGroupEdgeLeft, -464) << "entry " << entry;
        EXPECT_EQ(k.BlockGroupEdgeBottom, -580) << "entry " << entry;
        EXPECT_FLOAT_EQ(k.WRatio, 116.0f / 120.0f) << "entry " << entry << " scales effects as the first did";
        EXPECT_FLOAT_EQ(k.HRatio, 116.0f / 120.0f) << "entry " << entry;
    }
    BreakModeConstant::UpdateBlockSize(117, 101);
    EXPECT_EQ(BreakModeConstant::Get().BlockGroupEdgeLeft, -468);
    EXPECT_EQ(BreakModeConstant::Get().BlockGroupEdgeBottom, -505);
    EXPECT_FLOAT_EQ(BreakModeConstant::Get().HRatio, 101.0f / 120.0f);
    // Cell 26 is row 3, column 2. Its position is the edge plus whole cells with no half-cell
    // offset: -468 + 234 = -234 across and -505 + 303 = -202 up.
    EXPECT_EQ(Models::Blocks::GetLocalPosByPosIndex(8 * 3 + 2),
              (engine::Vector3{-468 + 2 * 117, -505 + 3 * 101, 0}));
}

TEST_F(BreakModeConstantTest, ScreenScaleFollowsTheReferenceResolution) {
    struct Case {
        int width, height;
        float matchIn, matchOut, dragDelta, screenWidth, screenHeight;
        bool tall;
    };
    // The reference width of 1080.6 counts as 1080: the third case expects exactly 1080 / 720 =
    // 1.5, and a height of 1600 * 1.5 = 2400. The second screen is wider in proportion than the
    // reference, so the match value becomes 1 and the scale follows the height. The last keeps its
    // 0.5 and scales by 1920 / 2000 = 0.96, which gives a width of 1036.8.
    for (const Case c : {Case{1080, 1920, 0.0f, 0.0f, 1.0f, 1080, 1920, false},
                         Case{1440, 1920, 0.0f, 1.0f, 1.0f, 1440, 1920, false},
                         Case{720, 1600, 0.0f, 0.0f, 1.5f, 1080, 2400, true},
                         Case{1080, 2000, 0.5f, 0.5f, 0.96f, 1036.8f, 1920, false}}) {
        // The values are shared, so each screen starts again from the defaults and takes nothing
        // over from the case before.
        ResetEngine();
        EXPECT_EQ(BreakModeConstant::UpdateScreenScale(1080.6f, 1920.0f, c.width, c.height, c.matchIn),
                  c.matchOut)
            << c.width << "x" << c.height;
        const Models::BreakModeValues& k = BreakModeConstant::Get();
        EXPECT_FLOAT_EQ(k.DragDelta, c.dragDelta) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(k.ScreenWidth, c.screenWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(k.ScreenHeight, c.screenHeight) << c.width << "x" << c.height;
        EXPECT_EQ(k.IsDeviceSoHeight, c.tall) << c.width << "x" << c.height;
    }
}

TEST_F(BreakModeConstantTest, EmptyCellBandsComeFromTheScenesWeights) {
    using Band = std::optional<Models::RateBand>;
    struct Case {
        int e1, e2, e3;
        Band b1, b2, b3;
    };
    // Limits are running sums of the weights in percent, rounded after adding. For 6, 3, 2 they
    // are 6/11 = 55, 9/11 = 82 and 100. Rounding each third of 1, 1, 1 on its own would end at 99,
    // while the sums give 33, 67 and 100. Each band begins where the one before it ends, and a
    // weight of 0 gives a band without width, such as {100, 100}.
    for (const Case c :
         {Case{6, 3, 2, Models::RateBand{0, 55}, Models::RateBand{55, 82}, Models::RateBand{82, 100}},
          Case{1, 1, 1, Models::RateBand{0, 33}, Models::RateBand{33, 67}, Models::RateBand{67, 100}},
          Case{1, 0, 0, Models::RateBand{0, 100}, Models::RateBand{100, 100}, Models::RateBand{100, 100}}}) {
        BreakModeConstant::UpdateEmptyBlockRate(c.e1, c.e2, c.e3);
        const auto& bands = BreakModeConstant::Get().EmptyBlockRate;
        EXPECT_EQ(bands[0], c.b1) << c.e1 << c.e2 << c.e3;
        EXPECT_EQ(bands[1], c.b2) << c.e1 << c.e2 << c.e3;
        EXPECT_EQ(bands[2], c.b3) << c.e1 << c.e2 << c.e3;
    }
}

}  // namespace
}  // namespace BreakMode::test
