// Countdowns, weighted indexes, the frame-rate choice and self-removal, driven frame by frame.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/components/AutoDestroy.h"
#include "framework/components/Countdowner.h"
#include "framework/components/FrameRateOptimizer.h"
#include "framework/components/PercentInfo.h"
#include "framework/qv/PoolExtensions.h"
#include "runtime/Exceptions.h"
#include "tests/framework/HelpersFixture.h"

namespace framework::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using Nimbo::Utilities::FrameRateOptimizer;

// Cd subtracts only while the countdown is above zero, and it does not clamp. Starting at 1.0,
// steps of 0.75 and 0.5 lead to 0.25 and then -0.25, where it stays. EndImmediate, in contrast,
// sets exactly 0. The values are multiples of a quarter, so comparing floats for equality is
// exact.
TEST(CountdownerTest, CountsOnlyWhileAboveZero) {
    Countdowner c;
    EXPECT_TRUE(c.IsOut());
    c.Cd(1.0f);
    EXPECT_EQ(c.Countdown(), 0.0f) << "a finished countdown never moves";
    c.StartCd(1.0f);
    EXPECT_TRUE(c.IsCd());
    c.Cd(0.75f);
    c.Cd(0.5f);
    EXPECT_EQ(c.Countdown(), -0.25f);
    c.Cd(0.5f);
    EXPECT_EQ(c.Countdown(), -0.25f);
    EXPECT_TRUE(c.IsOut());
    c.Addtime(1.0f);
    EXPECT_TRUE(c.IsCd()) << "adding time restarts a finished countdown";
    c.EndImmediate();
    EXPECT_TRUE(c.IsOut());
    EXPECT_EQ(c.Countdown(), 0.0f);
}

// The roll picks the first index whose running weight sum is greater than it. With 20, 30, 50 the
// sums are 20, 50, 100, so roll 19 gives 0, roll 20 gives 1 and roll 50 gives 2. A weight of 0 is
// passed over, and a roll beyond the total, or an empty list, gives index 0.
TEST(PercentInfoTest, RollsWalkTheWeightsAndFallBackToZero) {
    struct Case {
        std::vector<int> weights;
        int roll;
        int index;
    };
    for (const Case& c : {Case{{20, 30, 50}, 0, 0}, Case{{20, 30, 50}, 19, 0}, Case{{20, 30, 50}, 20, 1},
                          Case{{20, 30, 50}, 49, 1}, Case{{20, 30, 50}, 50, 2}, Case{{20, 30, 50}, 99, 2},
                          Case{{10, 10}, 50, 0}, Case{{0, 100}, 0, 1}, Case{{}, 7, 0}}) {
        PercentInfo info;
        info.percents = c.weights;
        EXPECT_EQ(info.GetIndexForRoll(c.roll), c.index) << "roll " << c.roll;
    }
    PercentInfo info;
    info.percents = {0, 0, 100};
    // A fixed seed makes the draws below repeatable.
    engine::Random::InitState(5);
    // This holds only if rolls stay within 0 to 99: a roll of 100 would match no weight and fall
    // back to index 0.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(info.GetRandomIndex(), 2);
    info.percents = {50, 50};
    int ones = 0;
    // The index is 0 or 1 here, so the sum counts how often index 1 was drawn; about 200 of 400 is
    // expected.
    for (int i = 0; i < 400; ++i) ones += info.GetRandomIndex();
    EXPECT_GT(ones, 120) << "both halves are drawn";
    EXPECT_LT(ones, 280);
}

TEST(PercentInfoTest, SetPercentWritesInPlaceAndRefusesEntriesPastTheEnd) {
    PercentInfo info;
    info.percents = {1, 2, 3};
    const std::array<int, 2> two{7, 8};
    // A shorter input changes only the entries it covers, so the 3 at the end stays.
    info.SetPercent(two);
    EXPECT_EQ(info.percents, (std::vector<int>{7, 8, 3}));
    const std::array<int, 5> five{4, 5, 6, 9, 9};
    // Indexes 0 to 2 are written before index 3 is refused. A caller that catches the exception
    // therefore holds a changed list, not the old one.
    EXPECT_THROW(info.SetPercent(five), runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(info.percents, (std::vector<int>{4, 5, 6})) << "entries before the first bad index are written";
}

class ComponentsTest : public HelpersTest {};

// Neighbouring rates pin the edges of the table: 33 gives 30 but 34 gives 60, 143 is lowered to
// 140 but 144 is kept, and 243 is lowered to 240 but 244 is kept. Moving a threshold by one breaks
// one of these rows.
TEST_F(ComponentsTest, FrameRateFollowsTheRefreshRateTable) {
    struct Case {
        int refreshRate;
        int frameRate;
    };
    for (const Case& c : {Case{59, 60}, Case{60, 60}, Case{33, 30}, Case{34, 60}, Case{62, 60}, Case{64, 75},
                          Case{143, 140}, Case{144, 144}, Case{243, 240}, Case{244, 244}, Case{300, 300}}) {
        engine::App::SetDisplayRefreshRate(c.refreshRate);
        EXPECT_EQ(FrameRateOptimizer::CalculateAppropriateFrameRate(), c.frameRate) << c.refreshRate;
    }
}

// Calls Optimize every frame, as a boot step retried until the display reports its rate would.
struct Optimizer : engine::Component {
    void OnUpdate() override { FrameRateOptimizer::Optimize(); }
};

TEST_F(ComponentsTest, OptimizeWaitsForAKnownRefreshRate) {
    engine::App::SetDisplayRefreshRate(0);
    // The table yields no negative rate, so a target that still reads -1 proves that Optimize did
    // not set it.
    engine::App::SetTargetFrameRate(-1);
    (void)Make("boot")->AddComponent<Optimizer>();
    // Each frame calls Optimize once, which is why exactly three error lines are expected.
    Step(3);
    EXPECT_EQ(engine::App::TargetFrameRate(), -1) << "unchanged while the rate reads 0";
    EXPECT_EQ(
        logs.Count(engine::LogKind::Error, "Refresh Rate is zero, please wait a frame to get refresh rate"),
        3u);
    engine::App::SetDisplayRefreshRate(119);
    Step();
    EXPECT_EQ(engine::App::TargetFrameRate(), 120);
    EXPECT_TRUE(logs.Contains(engine::LogKind::Log, "Refresh Rate: 119")) << logs.Dump();
    EXPECT_TRUE(logs.Contains(engine::LogKind::Log, "TargetFrameRate: 120"));
}

struct LifeCase {
    AutoDestroy::HideType hide;
    float timeScale;
    int framesToGo;  // quarter-second frames until the object goes
};

class AutoDestroyTest : public ComponentsTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(AutoDestroyTest, GoesOnTheFrameTheLifetimeRunsOut) {
    const LifeCase& c = GetParam();
    engine::Time::SetScale(c.timeScale);
    Ref<SceneObject> o = Make("effect");
    // The last argument switches activeOnEnable off, so nothing counts until StartAutoDestroy is
    // called.
    Ref<AutoDestroy> a = o->AddComponent<AutoDestroy>(c.hide, 2.0f, false);
    a->StartAutoDestroy(2.0f, c.hide);
    E().StepFrames(c.framesToGo - 1, kQuarter);
    EXPECT_TRUE(o.IsAlive() && o->ActiveSelf()) << "one frame early";
    E().StepFrames(1, kQuarter);
    if (c.hide == AutoDestroy::HideType::Destroy) {
        EXPECT_FALSE(o.IsAlive());
        // The object is gone in this case, so the checks that show it again must not run.
        return;
    }
    ASSERT_TRUE(o.IsAlive());
    EXPECT_FALSE(o->ActiveSelf());
    // Disabling re-armed the countdown: shown again it counts the whole lifetime, even without
    // activeOnEnable.
    o->SetActive(true);
    E().StepFrames(c.framesToGo - 1, kQuarter);
    EXPECT_TRUE(o->ActiveSelf());
    E().StepFrames(1, kQuarter);
    EXPECT_FALSE(o->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoDestroyTest,
                         ::testing::Values(LifeCase{AutoDestroy::HideType::Destroy, 1.0f, 8},
                                           LifeCase{AutoDestroy::HideType::Disable, 1.0f, 8},
                                           LifeCase{AutoDestroy::HideType::Disable, 0.5f, 16}));

// Both objects have a lifetime of 1 second, which is 4 quarter-second frames. Stepping 8 leaves
// ample time, so the one that survives was never counting.
TEST_F(ComponentsTest, AutoDestroyWithoutAStartWaitsForActiveOnEnable) {
    Ref<SceneObject> idle = Make("idle");
    Ref<AutoDestroy> quiet = idle->AddComponent<AutoDestroy>(AutoDestroy::HideType::Destroy, 1.0f, false);
    Ref<SceneObject> armed = Make("armed");
    (void)armed->AddComponent<AutoDestroy>(AutoDestroy::HideType::Destroy, 1.0f, true);
    E().StepFrames(8, kQuarter);
    EXPECT_TRUE(idle.IsAlive()) << "a countdown at 0 does nothing";
    EXPECT_EQ(quiet->GetCountdowner().Countdown(), 0.0f);
    EXPECT_FALSE(armed.IsAlive());
}

TEST_F(ComponentsTest, AutoDestroyHandsPooledObjectsBack) {
    Ref<SceneObject> original = SceneObject::CreateTemplate("Spark");
    (void)original->AddComponent<AutoDestroy>(AutoDestroy::HideType::Pool, 0.5f, true);
    Ref<AutoDestroy> first = Qv::PoolExtensions::Spawn(Ref<AutoDestroy>(original->GetComponent<AutoDestroy>()));
    ASSERT_TRUE(first.IsAlive());
    E().StepFrames(2, kQuarter);
    ASSERT_TRUE(first.IsAlive()) << "recycled, not destroyed";
    EXPECT_FALSE(first->Owner().ActiveSelf());
    Ref<AutoDestroy> again = Qv::PoolExtensions::Spawn(Ref<AutoDestroy>(original->GetComponent<AutoDestroy>()));
    EXPECT_EQ(again, first) << "the free copy is reused";
    E().StepFrames(2, kQuarter);
    EXPECT_FALSE(first->Owner().ActiveSelf()) << "its lifetime ran again";
}

}  // namespace
}  // namespace framework::test
