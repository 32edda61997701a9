// Clocks, time scale, fixed steps, the delta cap, and pause/resume.
#include "engine/App.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class ClockTest : public EngineTest {};

// Counts fixed steps per frame and records the clocks it sees inside them.
struct FixedCounter : Component {
    int steps = 0;
    // Starts at zero, so a check for the fixed delta also fails when no fixed step ran.
    float lastDeltaInside = 0.0f;
    void OnFixedStep() override {
        ++steps;
        lastDeltaInside = Time::Delta();
    }
};

// Each case runs that many frames of frameDelta seconds and expects the total of fixed steps over
// all of them.
struct FixedCase {
    double frameDelta;
    int frames;
    int expectedSteps;
};

// WithParamInterface adds the parameter without a second gtest Test base, which TestWithParam
// would bring in beside ClockTest.
class FixedStepTest : public ClockTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsFollowTheAccumulator) {
    const FixedCase& c = GetParam();
    Ref<FixedCounter> counter = SceneObject::Create("o")->AddComponent<FixedCounter>();
    Step(c.frames, c.frameDelta);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    EXPECT_FLOAT_EQ(counter->lastDeltaInside, 0.02f) << "Delta() reads the fixed step inside a fixed step";
}

// Time left over from one frame counts toward the next: 0.05 s gives two steps of 0.02 and leaves
// 0.01, so the next frame has 0.06 and gives three. In the last case 1/3 s holds 16 whole steps.
INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(FixedCase{0.02, 10, 10},        // one per frame
                                           FixedCase{0.01, 10, 5},         // every other frame
                                           FixedCase{0.05, 4, 10},         // 2, 3, 2, 3
                                           FixedCase{1.0 / 60.0, 60, 50},  // 1 s at 60 fps
                                           FixedCase{1.0, 1, 16}));        // delta capped at 1/3 s

TEST_F(ClockTest, ClocksAdvancePerFrameAndStayConstantWithinIt) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::Now(), 0.0f);
    // A delta of 0.25 is below the 1/3 s cap, so scaled and unscaled time still agree at 0.75.
    Step(3, 0.25);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::Now(), 0.75f);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.25f);
    EXPECT_FLOAT_EQ(Time::UnscaledNow(), 0.75f);
    EXPECT_FLOAT_EQ(Time::RealSinceStart(), 0.75f);
    Step(1, 1.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1.0f) << "unscaled delta is not capped";
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 3.0f) << "scaled delta is capped by the maximum delta";
}

TEST_F(ClockTest, TimeScaleZeroFreezesScaledTimeAndFixedStepsButNotUnscaledTime) {
    Ref<FixedCounter> counter = SceneObject::Create("o")->AddComponent<FixedCounter>();
    Step(5);
    Time::SetScale(0.0f);
    // Ten frames of 0.02 s add 0.2 to unscaled time, from 0.1 to 0.3, while scaled time stays at
    // 0.1.
    Step(10);
    EXPECT_EQ(counter->steps, 5);
    EXPECT_FLOAT_EQ(Time::Now(), 0.1f);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledNow(), 0.3f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.02f);
    Time::SetScale(2.0f);
    // At double scale a 0.02 s frame counts as 0.04 s, which is two fixed steps: 5 + 2 = 7.
    Step(1);
    EXPECT_EQ(counter->steps, 7);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.04f);
}

TEST_F(ClockTest, WhilePausedNoFrameRunsAndTheFirstFrameAfterResumeCarriesTheGap) {
    Ref<FixedCounter> counter = SceneObject::Create("o")->AddComponent<FixedCounter>();
    Step(2);
    App::Pause(true);
    Step(5);  // the host keeps calling; nothing happens
    EXPECT_EQ(Time::FrameCount(), 2);
    E().AdvanceRealTime(30.0);
    App::Pause(false);
    Step(1);
    EXPECT_EQ(Time::FrameCount(), 3);
    // Five paused calls and the resuming one each add 0.02 s of real time, hence the factor of
    // six.
    EXPECT_NEAR(Time::UnscaledDelta(), 30.0 + 0.02 * 6, 1e-6) << "the whole real gap, paused frames included";
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 3.0f) << "scaled delta capped";
    // Read as a double because a float near 30 cannot resolve a tolerance of 1e-9.
    EXPECT_NEAR(Time::RealSinceStartAsDouble(), 0.04 + 0.1 + 30.0 + 0.02, 1e-9);
    // Two steps came before the pause; the other 16 are the whole 0.02 s steps in the capped 1/3
    // s.
    EXPECT_EQ(counter->steps, 2 + 16) << "the capped delta bounds the fixed steps";
}

TEST_F(ClockTest, FixedDeltaIsSettableAndFrameRateFactsAreRecorded) {
    Ref<FixedCounter> counter = SceneObject::Create("o")->AddComponent<FixedCounter>();
    Time::SetFixedDelta(0.01f);
    // With the fixed delta halved, one 0.02 s frame now holds two steps.
    Step(1, 0.02);
    EXPECT_EQ(counter->steps, 2);
    EXPECT_EQ(App::TargetFrameRate(), -1);
    App::SetTargetFrameRate(60);
    EXPECT_EQ(App::TargetFrameRate(), 60);
    // Zero is recorded as given, not replaced by a default.
    App::SetDisplayRefreshRate(0);
    EXPECT_EQ(App::DisplayRefreshRate(), 0);
}

}  // namespace
}  // namespace engine::test
