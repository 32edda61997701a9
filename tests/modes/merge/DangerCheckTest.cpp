// The danger check's answer and the danger line's blink for boards laid out by hand: the balls are placed
// and checked with no physics step in between, so their tops are exactly the ones chosen.
#include <vector>

#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

// Where a ball's top is: at most one unit up, between one unit and half the line, between half the line
// and the line, above the line.
enum class Top { Floor, Middle, Half, Over };

struct BallAt {
    Top top;
    bool landed = true;
};

struct DangerCase {
    const char* name;
    std::vector<BallAt> balls;  // in the order they are listed on the board
    int out;                    // index of the ball the check gives, -1: none
    bool blinkBefore;
    bool blinkAfter;
};

class DangerCheckTest : public MergeTest, public ::testing::WithParamInterface<DangerCase> {
protected:
    static float TopOf(Top top) {
        const float line = Manager().MaxPos;
        const float half = Manager().WarningPos;
        switch (top) {
            case Top::Floor:
                return 0.8f;
            case Top::Middle:
                return (1.0f + half) * 0.5f;
            case Top::Half:
                return (half + line) * 0.5f;
            case Top::Over:
                return line + 0.3f;
        }
        return 0.0f;
    }
};

TEST_P(DangerCheckTest, FindsTheFirstLandedBallAboveTheLineAndBlinksAsTheTopsSay) {
    const DangerCase& c = GetParam();
    Play();
    ASSERT_GT(Manager().WarningPos, 1.5f) << "the layouts need room between one unit and half the line";
    HintLine& line = *Spawner().hintLine;
    line.TurnEffect(c.blinkBefore);
    constexpr int kLevel = 0;
    std::vector<BallItem*> placed;
    float x = -2.0f;
    for (const BallAt& ball : c.balls) {
        placed.push_back(&Place(kLevel, {x, TopOf(ball.top) - RadiusOf(kLevel)}, ball.landed));
        x += 0.8f;
    }
    BallItem* found = Spawner().IsEndGame().Get();
    EXPECT_EQ(found, c.out < 0 ? nullptr : placed[static_cast<size_t>(c.out)]);
    EXPECT_EQ(line.isPlayEffect, c.blinkAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DangerCheckTest,
    ::testing::Values(
        DangerCase{"NothingLandedChangesNothing", {{Top::Over, false}}, -1, true, true},
        DangerCase{"ALowLandedPileStopsTheBlink", {{Top::Middle}}, -1, true, false},
        DangerCase{"ABallUnderOneUnitListedLastKeepsTheBlink", {{Top::Middle}, {Top::Floor}}, -1, true, true},
        DangerCase{"ABallUnderOneUnitListedFirstStopsTheBlink", {{Top::Floor}, {Top::Middle}}, -1, true, false},
        DangerCase{"ABallAboveHalfTheLineStartsTheBlink", {{Top::Middle}, {Top::Half}, {Top::Floor}}, -1, false,
                   true},
        DangerCase{"TheFirstListedBallAboveTheLineIsGiven",
                   {{Top::Middle}, {Top::Over}, {Top::Over}},
                   1,
                   false,
                   true},
        DangerCase{"ABallAboveTheLineNotLandedDoesNotCount", {{Top::Over, false}, {Top::Middle}}, -1, true, false}),
    [](const ::testing::TestParamInfo<DangerCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace merge::test
