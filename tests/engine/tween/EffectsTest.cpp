// Shakes, punches and jumps: exact end states, bounded paths, and repeatable randomness.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"
#include "tests/engine/Approx.h"

namespace engine::test {
namespace {

using EffectsTest = TweenTest;

// Runs shakes, punches and jumps frame by frame and checks that they move, stay in bounds and
// return to the start or land on the end. RunShake seeds the random source, plays one 0.2 s shake
// and returns the position after each of its ten frames, so two runs can be compared sample by
// sample. The bounds and punch tests sample the transform after each step in the same way. The
// transform is set before a tween is created, since the effects work from the value found on it.
std::vector<Vector3> RunShake(Transform& t, uint32_t seed) {
    // Seeding comes first so that two runs with one seed draw the same random numbers.
    Tweens::SetRandomSeed(seed);
    t.SetLocalPosition({1.0f, 2.0f, 0.0f});
    Tweens::ShakePosition(t, 0.2f, Vector3{0.5f, 0.5f, 0.0f}, 10, 90.0f).SetEase(Ease::Linear);
    std::vector<Vector3> samples;
    for (int i = 0; i < 10; ++i) {
        Engine::Instance().Step(0.02);
        samples.push_back(t.LocalPosition());
    }
    return samples;
}

TEST_F(EffectsTest, ShakesStayWithinTheirStrengthAndEndExactlyOnTheStart) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        Tween (*make)(Transform&);
        Vector3 bound;  // largest offset per axis
    };
    const Case table[] = {
        {"position",
         [](Transform& t) {
             return Tweens::ShakePosition(t, 0.3f, Vector3{0.4f, 0.2f, 0.0f}, 12);
         },
         {0.4f, 0.2f, 0.0f}},
        {"position, snapped",
         [](Transform& t) { return Tweens::ShakePosition(t, 0.3f, 3.0f, 12, 45.0f, true, false); },
         {3.0f, 3.0f, 3.0f}},
        {"rotation",
         [](Transform& t) {
             return Tweens::ShakeRotation(t, 0.3f, Vector3{0.0f, 0.0f, 20.0f}, 8);
         },
         {0.0f, 0.0f, 20.0f}},
        {"scale",
         [](Transform& t) { return Tweens::ShakeScale(t, 0.3f, 0.25f, 6, 180.0f); },
         {0.25f, 0.25f, 0.25f}},
    };
    for (const Case& c : table) {
        const Vector3 startPosition{3.0f, -1.0f, 2.0f};
        T().SetLocalPosition(startPosition);
        T().SetLocalRotation(Quaternion::Euler(0, 0, 30));
        T().SetLocalScale(Vector3{2.0f, 2.0f, 1.0f});
        const Quaternion startRotation = T().LocalRotation();
        c.make(T()).SetEase(Ease::Linear);
        bool moved = false;
        // 14 frames are 0.28 s, so all samples fall inside the 0.3 s shake.
        for (int i = 0; i < 14; ++i) {
            Step();
            const Vector3 dp = T().LocalPosition() - startPosition;
            const Vector3 ds = T().LocalScale() - Vector3{2.0f, 2.0f, 1.0f};
            // The inverse of the start leaves just the turn made by the shake, free of the initial
            // 30 degrees.
            const Vector3 dr = (Quaternion::Inverse(startRotation) * T().LocalRotation()).EulerAngles();
            // A turn of -10 degrees can read as 350 in Euler angles; DeltaAngle from 0 gives the
            // signed form, which the bound needs.
            const Vector3 signedRotation{math::DeltaAngle(0, dr.x), math::DeltaAngle(0, dr.y),
                                         math::DeltaAngle(0, dr.z)};
            // The two properties that a case does not shake are held to the same bound as the one
            // it does.
            for (const Vector3 d : {dp, ds, signedRotation}) {
                EXPECT_LE(std::fabs(d.x), c.bound.x + 1e-4f) << c.name;
                EXPECT_LE(std::fabs(d.y), c.bound.y + 1e-4f) << c.name;
                EXPECT_LE(std::fabs(d.z), c.bound.z + 1e-4f) << c.name;
                // Without this flag a shake that never moved would pass the bounds.
                moved = moved || d.SqrMagnitude() > 1e-6f;
            }
            if (std::string(c.name) == "position, snapped") {
                EXPECT_EQ(T().LocalPosition().x, std::round(T().LocalPosition().x));
            }
        }
        EXPECT_TRUE(moved) << c.name;
        // Five more frames bring the total to 0.38 s, past the end, where the tween is gone and
        // the start must be restored.
        Step(5);
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;
        EXPECT_EQ(T().LocalPosition(), startPosition) << c.name;
        EXPECT_EQ(T().LocalScale(), (Vector3{2.0f, 2.0f, 1.0f})) << c.name;
        EXPECT_TRUE(Approx(T().LocalRotation(), startRotation)) << c.name;
    }
}

TEST_F(EffectsTest, TheSameSeedRepeatsAShakeExactly) {
    const auto first = RunShake(T(), 7);
    const auto again = RunShake(T(), 7);
    const auto other = RunShake(T(), 8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(EffectsTest, LoopedYoyoShakeKilledWithCompletionEndsOnTheStart) {
    // The ball freeze: 0.15 s, 10 shakes, randomness 90, fade-out, 10 yoyo loops, OutExpo.
    T().SetLocalPosition({0.25f, 1.5f, 0.0f});
    Tween shake = Tweens::ShakePosition(T(), 0.15f, Vector3{0.03f, -0.04f, 0.01f}, 10, 90.0f, false, true)
                      .SetLoops(10, LoopType::Yoyo)
                      .SetEase(Ease::OutExpo);
    // 0.24 s is 0.09 s into the second loop of 0.15 s.
    Step(12);
    EXPECT_NE(T().LocalPosition(), (Vector3{0.25f, 1.5f, 0.0f}));
    // Killing with completion jumps to the end of the loops, and ten yoyo loops, an even number,
    // end on the start.
    shake.Kill(true);
    EXPECT_EQ(T().LocalPosition(), (Vector3{0.25f, 1.5f, 0.0f}));
    Tweens::ShakePosition(T(), 0.15f, 0.05f).SetLoops(10, LoopType::Yoyo);
    // 80 frames are 1.6 s, enough for ten loops of 0.15 s.
    Step(80);
    EXPECT_EQ(T().LocalPosition(), (Vector3{0.25f, 1.5f, 0.0f}));
}

TEST_F(EffectsTest, PunchSwingsByElasticityAndReturns) {
    struct Case {
        float elasticity;
        float lowest;  // smallest scale seen along the punch axis
    };
    // The first swing back reaches 0.8 of the punch times the elasticity: 1 - 0.8 * 0.5 = 0.6 at
    // full elasticity, 0.8 at one half, and no dip below 1 at zero.
    for (const Case c :
         {Case{1.0f, 1.0f - 0.8f * 0.5f}, Case{0.5f, 1.0f - 0.5f * 0.8f * 0.5f}, Case{0.0f, 1.0f}}) {
        T().SetLocalScale(Vector3::One());
        // 5 swings: 7 path points, 6 segments of 0.1 s each.
        Tweens::PunchScale(T(), Vector3{0.5f, 0.5f, 0.0f}, 0.6f, 5, c.elasticity).SetEase(Ease::Linear);
        float lowest = 10.0f;
        float highest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Step();
            lowest = std::min(lowest, T().LocalScale().x);
            highest = std::max(highest, T().LocalScale().x);
            EXPECT_EQ(T().LocalScale().z, 1.0f);
            if (i == 4) {
                EXPECT_NEAR(T().LocalScale().x, 1.5f, 1e-4f);  // the first peak at 0.1 s
            }
        }
        EXPECT_NEAR(highest, 1.5f, 1e-4f);
        EXPECT_NEAR(lowest, c.lowest, 1e-4f) << c.elasticity;
        EXPECT_EQ(T().LocalScale(), Vector3::One());
    }
    // The hit feedback: in-out-back ease, and a rotation punch; both end on the start.
    T().SetLocalRotation(Quaternion::Euler(0, 0, 10));
    Tweens::PunchScale(T(), Vector3{0.15f, 0.15f, 0.0f}, 0.35f, 5, 1.0f).SetEase(Ease::InOutBack);
    Tweens::PunchRotation(T(), Vector3{0, 0, -15}, 0.75f, 5, 1.0f);
    // 0.8 s outlasts both the 0.35 s and the 0.75 s punch.
    Step(40);
    EXPECT_EQ(T().LocalScale(), Vector3::One());
    EXPECT_TRUE(Approx(T().LocalRotation(), Quaternion::Euler(0, 0, 10)));
}

TEST_F(EffectsTest, JumpArcsLandOnTheEnd) {
    struct Case {
        int jumps;
        int frame;  // frames of 0.02 s into a 0.4 s jump
        Vector3 expected;
    };
    // Linear time puts x at the elapsed share of 100, and each jump takes an equal share of the
    // 0.4 s. With two jumps, frame 5 is at 0.1 s, a quarter of x and the middle of the first 0.2 s
    // arc.
    const Case table[] = {
        {1, 10, {50.0f, 250.0f, 0.0f}},  // top of the only arc
        {2, 10, {50.0f, 0.0f, 0.0f}},    // landing between two arcs
        {2, 5, {25.0f, 250.0f, 0.0f}},   // top of the first arc
        {1, 20, {100.0f, 0.0f, 0.0f}},   // the end
    };
    for (const Case& c : table) {
        T().SetLocalPosition({});
        Tween jump =
            Tweens::LocalJump(T(), Vector3{100.0f, 0.0f, 0.0f}, 250.0f, c.jumps, 0.4f).SetEase(Ease::Linear);
        Step(c.frame);
        EXPECT_NEAR(T().LocalPosition().x, c.expected.x, 1e-3f) << c.jumps << "@" << c.frame;
        EXPECT_NEAR(T().LocalPosition().y, c.expected.y, 1e-2f) << c.jumps << "@" << c.frame;
        // Cuts the unfinished jumps short on the end; the row at frame 20 has already arrived
        // there.
        jump.Complete();
        EXPECT_EQ(T().LocalPosition(), (Vector3{100.0f, 0.0f, 0.0f}));
    }
}

}  // namespace
}  // namespace engine::test
