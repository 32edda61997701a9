// The shared generator: seeded sequences repeat, and every range mapping stays inside its bounds.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"

namespace engine {
namespace {

// Seeds the shared generator, draws from it and checks that sequences repeat and results stay in
// bounds. The state belongs to Random as a whole, so the tests seed it before drawing, and the
// fixed seeds keep the statistical checks from varying between runs. Draws alternates whole
// numbers and floats, so both kinds of range are covered by the comparison of sequences.
std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-2.0f, 2.0f));
    }
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(7), Draws(7));
    EXPECT_NE(Draws(7), Draws(8));
}

TEST(RandomTest, WholeNumbersCoverTheHalfOpenRangeOnly) {
    Random::InitState(1);
    std::set<int> seen;
    // Seven possible values over 2000 draws give about 286 hits each, so a value missing from the
    // set points to a wrong mapping.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-3, 4));
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit an int.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX) << "the widest range does not overflow";
    }
}

TEST(RandomTest, FloatsStayInsideTheClosedRange) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(10.0f, 20.0f);
        EXPECT_GE(v, 10.0f);
        EXPECT_LE(v, 20.0f);
        const float u = Random::Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
}

TEST(RandomTest, PointsOfTheUnitDiscFillItEvenly) {
    Random::InitState(5);
    int inner = 0;
    int quadrants[4] = {};
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        if (p.x * p.x + p.y * p.y <= 0.25f) ++inner;  // the inner half-radius disc: a quarter of the area
        // The signs form an index from 0 to 3: a point at (-0.3, 0.4) counts in quadrant 2.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    }
    // Expects 1000 within 200. Drawing the radius evenly would crowd the centre and put about 2000
    // points here.
    EXPECT_NEAR(inner, kDraws / 4, kDraws / 20);
    for (const int count : quadrants) EXPECT_NEAR(count, kDraws / 4, kDraws / 20);
    Random::InitState(5);
    const Vector2 again = Random::InsideUnitCircle();
    Random::InitState(5);
    EXPECT_EQ(Random::InsideUnitCircle().x, again.x);
}

}  // namespace
}  // namespace engine
