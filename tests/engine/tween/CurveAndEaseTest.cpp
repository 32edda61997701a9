// Easing functions at fixed points and animation-curve evaluation, alone and as a tween's ease.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// Pins the easing functions and AnimationCurve to known numbers, first by direct calls to Evaluate
// and then through a running tween. Each table row gives an ease, an input time and the result
// expected there, and a sweep over the enum checks the ends and the clamping. The last test joins
// the two subjects, using a curve as the ease of a tween driven frame by frame.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownValuesAtFixedPoints) {
    const float halfSqrt2 = std::sqrt(2.0f) / 2.0f;
    // Many rows follow from one another: an Out value at 0.5 is one minus the In value, and an
    // InOut value at 0.25 is half the In value at 0.5, as in 0.125 from 0.25 for the quad.
    // InOutBack breaks the second rule, at -0.0996818 against half of -0.0876975, as its overshoot
    // is larger.
    const EasePoint table[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - halfSqrt2},
        {Ease::OutSine, 0.5f, halfSqrt2},
        {Ease::InOutSine, 0.25f, (1.0f - halfSqrt2) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& p : table)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << ToString(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    // The sweep relies on InOutBounce being the last enumerator; when one is added after it, the
    // bound has to move along.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f) << ToString(ease);
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f) << ToString(ease);
        EXPECT_FLOAT_EQ(Evaluate(ease, -3.0f), 0.0f) << ToString(ease);
        EXPECT_FLOAT_EQ(Evaluate(ease, 7.0f), 1.0f) << ToString(ease);
        EXPECT_STRNE(ToString(ease), "Unknown");
    }
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    // The sine-out two-key curve of the reward effect: (0, 0, 0, 2) and (1, 1, 0, 0).
    const AnimationCurve outSine{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // h10(0.5) * 2 + h01(0.5) = 0.125 * 2 + 0.5
    EXPECT_NEAR(outSine.Evaluate(0.5f), 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(outSine.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(outSine.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(outSine.Evaluate(5.0f), 1.0f);

    // A multi-key curve passes through every key; keys given out of order are sorted.
    const AnimationCurve open{{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5714f, 1.144847f}, {0.8f, 0.95f}};
    for (const CurveKey& k : open.Keys()) EXPECT_FLOAT_EQ(open.Evaluate(k.time), k.value);
    EXPECT_GT(open.Evaluate(0.65f), 1.0f);  // the overshoot between the keys

    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
    // Equal start and end times leave one key with the first value, 4, which then holds at times
    // before and after it.
    const AnimationCurve single = AnimationCurve::Linear(2.0f, 4.0f, 2.0f, 9.0f);
    ASSERT_EQ(single.KeyCount(), 1);
    EXPECT_FLOAT_EQ(single.Evaluate(-10.0f), 4.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(10.0f), 4.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: it holds 1 up to the next key and jumps
    // to 3 on it.
    const AnimationCurve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 3.0f);
}

using CurveEaseTest = TweenTest;

TEST_F(CurveEaseTest, CurveEaseIsStretchedOverTheTween) {
    // A curve defined over 0..2 time units drives a 1 s tween: at half time it reads the curve at 1.
    const AnimationCurve curve{{0.0f, 0.0f}, {1.0f, 0.2f}, {2.0f, 1.0f}};
    float value = 0.0f;
    Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetEase(curve);
    // 25 frames of 0.02 s reach half time, which is curve time 1, where the key gives 0.2 and so 2
    // out of 10.
    Step(25);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    Step(25);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

}  // namespace
}  // namespace engine::test
