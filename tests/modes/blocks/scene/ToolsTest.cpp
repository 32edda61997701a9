// The mode's utilities: rounding, inclusive draws, shuffles, the calendar-day test, number texts, the
// rolling number label, the delayed action and the pool of copies, on the engine's manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/Delay.h"
#include "modes/blocks/scene/ObjectPool.h"
#include "modes/blocks/scene/Tools.h"
#include "runtime/Clock.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Other::Tools;

// Gives the utility tests an empty scene, a label to roll numbers on and a clock they can replace.
// Tests that run over time advance the engine by fixed steps, so elapsed time is simply steps x
// step length x time scale. label_ holds only the label made last, and a test that destroys a
// label through it depends on that.
class ToolsTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        engine::Scenes::Register({"Blocks Tools", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Blocks Tools"));
        Step();
    }
    // The clock's source and local offset are static and a test may have replaced both, so they
    // are reset here or the next test would run on a fixed date.
    void TearDown() override {
        runtime::Clock::ResetSource();
        runtime::Clock::ResetLocalOffset();
        BlocksTest::TearDown();
    }
    // The returned reference is good only while the label object lives; a later call makes label_
    // point to the new object.
    engine::Text& Label(const std::string& text) {
        label_ = engine::SceneObject::Create("Label");
        engine::Text* t = label_->AddComponent<engine::Text>().Get();
        t->SetText(text);
        return *t;
    }
    engine::Ref<engine::SceneObject> label_;
};

// A component to start routines on.
class Runner final : public engine::Component {};

TEST_F(ToolsTest, HalvesRoundAwayFromZero) {
    struct Case {
        float value;
        int rounded;
    };
    // Halves go outward, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2 and
    // -2. NaN gives 0, and values beyond int stop at its limits, because a plain cast of such a
    // float is undefined in C++.
    for (const Case c :
         {Case{2.5f, 3}, Case{-2.5f, -3}, Case{0.5f, 1}, Case{-0.5f, -1}, Case{0.49f, 0}, Case{54.5454f, 55},
          Case{81.818f, 82}, Case{-1.2f, -1}, Case{std::nanf(""), 0},
          Case{1e20f, std::numeric_limits<int>::max()}, Case{-1e20f, std::numeric_limits<int>::min()}}) {
        EXPECT_EQ(Tools::ChinaRound(c.value), c.rounded) << c.value;
    }
}

TEST_F(ToolsTest, DrawsIncludeBothEndsAndRepeatForASeed) {
    std::set<int> seen;
    // With 20000 draws over 101 values each is expected about 198 times, so a value that never
    // turns up means it can't be drawn.
    for (int i = 0; i < 20000; ++i) {
        const int n = Tools::GetNumFromRange(0, 100);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 100);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 101u) << "every value from 0 to 100, both ends included";
    EXPECT_EQ(Tools::GetNumFromRange(5, 5), 5);
    EXPECT_EQ(Tools::GetNumFromRange(3, 1), 3) << "an empty range gives its minimum";
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    // The full range holds 2^32 values, a count that overflows int, so this call checks that the
    // width of a range is worked out in a larger type.
    const int wide = Tools::GetNumFromRange(lowest, highest);
    EXPECT_GE(wide, lowest);

    std::vector<int> first;
    std::vector<int> second;
    Tools::SeedRandom(99);
    for (int i = 0; i < 50; ++i) first.push_back(Tools::GetNumFromRange(1, 1000));
    // Seeding again with the same number must restart the sequence from its beginning.
    Tools::SeedRandom(99);
    for (int i = 0; i < 50; ++i) second.push_back(Tools::GetNumFromRange(1, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(ToolsTest, ShufflesReachEveryOrderAndLeaveTheInputAlone) {
    const std::vector<char> items = {'a', 'b', 'c'};
    std::map<std::string, int> orders;
    // Three items have six orders, so 1200 shuffles give about 200 of each. The bound of 120 is
    // some six standard deviations lower: loose enough for chance, tight enough to catch a
    // lopsided shuffle.
    for (int i = 0; i < 1200; ++i) {
        const std::vector<char> shuffled = Tools::RandomSortList(items);
        orders[std::string(shuffled.begin(), shuffled.end())] += 1;
    }
    EXPECT_EQ(items, (std::vector<char>{'a', 'b', 'c'}));
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_GT(count, 120) << order;

    // A shuffle draws from its own source: the other draws keep their sequence.
    Tools::SeedRandom(5);
    const int plain = Tools::GetNumFromRange(0, 1000000);
    // If the shuffle used the shared source, the next draw would no longer be the first one after
    // the seed and would differ from plain.
    Tools::SeedRandom(5);
    (void)Tools::RandomSortList(std::vector<int>{1, 2, 3, 4, 5});
    EXPECT_EQ(Tools::GetNumFromRange(0, 1000000), plain);
}

TEST_F(ToolsTest, TodayIsTheLocalCalendarDate) {
    const runtime::DateTime now(2025, 3, 2, 5, 30, 0, runtime::DateTimeKind::Utc);
    runtime::Clock::SetSource([now] { return now; });
    runtime::Clock::SetLocalOffset(runtime::TimeSpan(7, 0, 0));  // local: 12:30 on 2 March
    // Gives the instant at which a local clock shows this time: it is built as if it were UTC,
    // then moved back 7 hours. Local midnight on 2 March is thus 17:00 UTC on 1 March.
    const auto local = [](int day, int hour, int minute) {
        return runtime::DateTime(2025, 3, day, hour, minute, 0, runtime::DateTimeKind::Utc)
                   .ToUnixMilliseconds() -
               7 * 3600000LL;
    };
    EXPECT_FALSE(Tools::IsToday(local(1, 23, 59))) << "23:59 yesterday";
    // Comparing UTC dates would get this wrong, as the instant still falls on 1 March in UTC.
    // Local midnight on 3 March fails the other way round: it is 17:00 UTC on 2 March, the same
    // UTC date as now.
    EXPECT_TRUE(Tools::IsToday(local(2, 0, 0))) << "00:00 today";
    EXPECT_TRUE(Tools::IsToday(local(2, 23, 59)));
    EXPECT_FALSE(Tools::IsToday(local(3, 0, 0)));
    EXPECT_FALSE(Tools::IsToday(0));
    // Milliseconds that no date can represent must give false, not an error.
    EXPECT_FALSE(Tools::IsToday(std::numeric_limits<std::int64_t>::max())) << "beyond the calendar";
    EXPECT_FALSE(Tools::IsToday(std::numeric_limits<std::int64_t>::min()));
    // The current time in milliseconds is the UTC instant, without the local offset.
    EXPECT_EQ(Tools::GetCurrentTimeMillis(), now.ToUnixMilliseconds());
    // Days are full 24-hour spans cut toward zero, not calendar dates: 47.9 hours are 1.996 days
    // and give 1, although the date moves on by two. Backwards the result is -1, where rounding
    // down would give -2.
    EXPECT_EQ(Tools::DiffDays(now, now.AddHours(47.9)), 1);
    EXPECT_EQ(Tools::DiffDays(now, now.AddHours(-47.9)), -1);
}

TEST_F(ToolsTest, ThousandsSeparators) {
    EXPECT_EQ(Tools::NumToStandard(12345), "12,345");
    EXPECT_EQ(Tools::NumToStandard(999), "999");
    EXPECT_EQ(Tools::NumToStandard(0), "0");
    // The minus sign is not counted as a digit when the groups of three are formed.
    EXPECT_EQ(Tools::NumToStandard(-1234567), "-1,234,567");
}

TEST_F(ToolsTest, RollingNumbersRunOnUnscaledTimeToTheirEnd) {
    engine::Text& label = Label("1,200");
    int changes = 0;
    int ends = 0;
    // Game time stands still from here on, so the label can roll only on unscaled time.
    engine::Time::SetScale(0.0f);
    Tools::NumChange(
        label, 2400, 1.0f, [&changes] { ++changes; }, true, [&ends] { ++ends; });
    Step(25, 0.02);  // half a second
    // The comma is removed first, as stoi would stop at it and read 1. Halfway from 1200 to 2400
    // is 1800, and the tolerance of 24 is what the number gains in one step of 0.02 s.
    EXPECT_NEAR(std::stoi(std::string(label.GetText()).erase(1, 1)), 1800, 24);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(ends, 0);
    // Another 0.6 s goes past the end of the roll, and the end callback must still have run just
    // once.
    Step(30, 0.02);
    EXPECT_EQ(label.GetText(), "2,400");
    EXPECT_EQ(ends, 1);

    engine::Text& plain = Label("300");
    // Both callbacks may be null.
    Tools::NumChange(plain, 100, 0.5f, nullptr, false, nullptr);
    Step(30, 0.02);
    EXPECT_EQ(plain.GetText(), "100") << "a fall to another value rolls down, without separators";
}

TEST_F(ToolsTest, RollingNumbersThatDoNothing) {
    struct Case {
        const char* shown;
        int end;
        const char* version;
    };
    // The first label already shows its end value once the comma is read as a separator. The
    // second would fall to 0, which progress version "1" leaves undone.
    for (const Case& c : {Case{"1,500", 1500, "1"}, Case{"800", 0, "1"}}) {
        Models::BreakModeConstant::Get().LevelProgressVersion = c.version;
        engine::Text& label = Label(c.shown);
        int calls = 0;
        // Both callbacks share one counter, so zero calls means that neither a change nor an end
        // was reported, even after twice the roll's duration.
        Tools::NumChange(
            label, c.end, 0.3f, [&calls] { ++calls; }, true, [&calls] { ++calls; });
        Step(30, 0.02);
        EXPECT_EQ(label.GetText(), c.shown) << c.shown << " to " << c.end;
        EXPECT_EQ(calls, 0) << c.shown << " to " << c.end;
    }
    Models::BreakModeConstant::Get().LevelProgressVersion = "2";
    engine::Text& label = Label("800");
    Tools::NumChange(label, 0, 0.2f, nullptr, false, nullptr);
    Step(20, 0.02);
    EXPECT_EQ(label.GetText(), "0") << "in another progress version a fall to 0 rolls";
}

TEST_F(ToolsTest, ALabelThatIsNoNumberRollsFromZero) {
    engine::Text& label = Label("Score");
    // The capture has to exist before the roll starts, since the warning is logged as the label's
    // text is read.
    engine::LogCapture log;
    Tools::NumChange(label, 50, 0.2f, nullptr, false, nullptr);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Warning, "is not a number; it rolls from 0"));
    Step(20, 0.02);
    EXPECT_EQ(label.GetText(), "50");

    // A label destroyed mid-roll ends the roll quietly.
    engine::Text& gone = Label("0");
    int ends = 0;
    Tools::NumChange(gone, 90, 0.5f, nullptr, false, [&ends] { ++ends; });
    // The roll is 0.1 s into its 0.5 s when the label goes. The 0.8 s that follow would have
    // finished it, so ends staying at 0 shows that it was dropped. The reference gone must not be
    // used after the destroy.
    Step(5, 0.02);
    engine::Destroy(label_);
    Step(40, 0.02);
    EXPECT_EQ(ends, 0);
}

TEST_F(ToolsTest, DelayedActionsWaitScaledTimeAndRunOnce) {
    engine::Ref<engine::SceneObject> host = engine::SceneObject::Create("Host");
    Runner* runner = host->AddComponent<Runner>().Get();
    int runs = 0;
    (void)runner->StartRoutine(Other::Delay::Run([&runs] { ++runs; }, 0.3f));
    // 0.2 s of the 0.3 s delay have passed.
    Step(10, 0.02);
    EXPECT_EQ(runs, 0);
    engine::Time::SetScale(0.5f);
    Step(8, 0.02);  // 0.08 s of game time more
    EXPECT_EQ(runs, 0);
    // At half speed a step adds 0.01 s: 0.2 + 0.08 = 0.28 s was still too early, and 12 steps more
    // make 0.40 s.
    Step(12, 0.02);
    EXPECT_EQ(runs, 1);
    Step(50, 0.02);
    EXPECT_EQ(runs, 1);

    (void)runner->StartRoutine(Other::Delay::Run([&runs] { ++runs; }, 0.1f));
    // The time scale is still 0.5, so the next 30 steps are 0.3 s of game time, well past the 0.1
    // s delay; only the deactivation keeps the action from running.
    host->SetActive(false);
    Step(30, 0.02);
    EXPECT_EQ(runs, 1) << "an inactive object ends its routines";
}

TEST_F(ToolsTest, PoolsHandOutTheOldestFreeCopyAndCopyWhenEmpty) {
    engine::Ref<engine::SceneObject> base = engine::SceneObject::Create("Effect");
    Other::ObjectPool pool;
    EXPECT_FALSE(pool.HaveObjectBase());
    // Without a base object there is nothing to copy, so an empty pool gives null here, whereas
    // further down it makes a new copy.
    EXPECT_EQ(pool.Get(), nullptr);
    pool.CreateObject(base, 2, false);
    EXPECT_TRUE(pool.HaveObjectBase());
    EXPECT_EQ(pool.FreeCount(), 2);

    engine::Ref<engine::SceneObject> first = pool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    engine::Ref<engine::SceneObject> second = pool.Get();
    engine::Ref<engine::SceneObject> extra = pool.Get();
    ASSERT_NE(extra, nullptr) << "an empty pool makes a new copy";
    EXPECT_NE(extra, first);
    EXPECT_NE(extra, second);

    // The copy is moved under another object first, so that the null parent checked below is the
    // work of Put.
    first->GetTransform().SetParent(&base->GetTransform());
    // The order of these two calls matters: first goes in ahead of extra, so the next Get returns
    // first and leaves extra as the only free copy.
    pool.Put(first);
    pool.Put(extra);
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "a copy put back is detached";
    EXPECT_EQ(pool.Get(), first) << "first in, first out";

    // Extra is destroyed while it waits in the pool, so Get has to notice the dead reference, drop
    // it and copy the base again.
    engine::DestroyImmediate(extra);
    engine::Ref<engine::SceneObject> fresh = pool.Get();
    ASSERT_NE(fresh, nullptr) << "a free copy destroyed meanwhile is passed over";
    EXPECT_NE(fresh, extra);
}

}  // namespace
}  // namespace BreakMode::test
