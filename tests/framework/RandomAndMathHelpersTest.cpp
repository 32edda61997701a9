// Weighted picks, shuffles, rotation clamps, projections, dates, safe multicast invokes and log pass-through.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "framework/extensions/DateTimeExtension.h"
#include "framework/extensions/EditorActionExtension.h"
#include "framework/extensions/Helper.h"
#include "framework/extensions/ListExtension.h"
#include "framework/extensions/QuaternionExtension.h"
#include "framework/extensions/RandomExtension.h"
#include "framework/extensions/Vector3Extension.h"
#include "runtime/Clock.h"
#include "runtime/Exceptions.h"
#include "runtime/OrderedDictionary.h"
#include "tests/framework/HelpersFixture.h"

namespace framework::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using runtime::DateTime;
using runtime::DayOfWeek;

using Weights = std::vector<std::pair<std::string, float>>;

// The mapped value is itself the weight here, so the extractor handed to PickByRoll returns it
// unchanged.
const auto kWeight = [](float w) { return w; };

// An entry wins when the roll is strictly below the running sum of the weights up to and including
// it. With 30 and 70, a roll of 29.9 gives "a", 30.0 gives "b" (30 < 100) and 100.0 gives nothing.
// Weights are not scaled to a total, so a lone 10 loses to a roll of 50, and a zero weight cannot
// win even at roll 0. The last case fixes the order: in container order the sums are 60 and 120,
// so 99 lands on "a", where key order would have given "b".
TEST(RandomExtensionTest, TheRollPicksTheFirstRunningSumAboveIt) {
    struct Case {
        Weights weights;
        float roll;
        const char* picked;  // null: nothing
    };
    for (const Case& c :
         {Case{{{"a", 30}, {"b", 70}}, 29.9f, "a"}, Case{{{"a", 30}, {"b", 70}}, 30.0f, "b"},
          Case{{{"a", 30}, {"b", 70}}, 0.0f, "a"}, Case{{{"a", 30}, {"b", 70}}, 100.0f, nullptr},
          Case{{{"a", 10}}, 50.0f, nullptr}, Case{{{"z", 0}, {"y", 100}}, 0.0f, "y"},
          Case{{{"b", 60}, {"a", 60}}, 99.0f, "a"}}) {
        const std::string* key = RandomExtension::PickByRoll(c.weights, c.roll, kWeight);
        if (c.picked == nullptr) {
            EXPECT_EQ(key, nullptr) << c.roll;
        } else {
            // Stops the test before the null pointer would be dereferenced below.
            ASSERT_NE(key, nullptr) << c.roll;
            EXPECT_EQ(*key, c.picked) << c.roll;
        }
    }
}

// A total weight of zero leaves no roll that can win, so each overload falls back: string keys to
// nullopt, int keys to -1, and the form with a second argument to the caller's own default.
TEST(RandomExtensionTest, EachFormHasItsDefaultWhenNothingIsPicked) {
    // The generator is shared static state. The fixed seed makes the draws below the same on every
    // run.
    engine::Random::InitState(9);
    const Weights tiny{{"a", 0.0f}};
    EXPECT_EQ(RandomExtension::RandomFromBangTiLe(tiny), std::nullopt);
    const std::map<int, float> none{{4, 0.0f}};
    EXPECT_EQ(RandomExtension::RandomFromBangTiLe(none), -1);
    const std::vector<std::pair<char, float>> chars{{'q', 0.0f}};
    EXPECT_EQ(RandomExtension::RandomFromBangTiLe(chars, 'd'), 'd');

    const Weights sure{{"only", 100.0f}};
    const std::map<int, float> sureInt{{7, 100.0f}};
    // Two weights of 50 split the rolls at 50: "first" below it, "second" from there up.
    runtime::OrderedDictionary<std::string, float> ordered;
    ordered.Set("first", 50.0f);
    ordered.Set("second", 50.0f);
    int firsts = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomExtension::RandomFromBangTiLe(sure), "only");
        EXPECT_EQ(RandomExtension::RandomFromBangTiLe(sureInt), 7);
        EXPECT_EQ(RandomExtension::RandomFromBangTiLe(chars, 'd'), 'd');
        firsts += RandomExtension::RandomFromBangTiLe(ordered) == "first" ? 1 : 0;
    }
    // About 100 of 200 draws should be "first", with a standard deviation near 7, so bounds 40
    // away tolerate another seed or generator but still catch a one-sided pick.
    EXPECT_GT(firsts, 60);
    EXPECT_LT(firsts, 140);
}

// When the mapped value is itself a map, the weight is read from its "ti_le" entry and the other
// entries play no part.
TEST(RandomExtensionTest, NestedWeightsComeFromTiLeAndAMissingOneThrows) {
    using Inner = std::map<std::string, float>;
    const std::vector<std::pair<std::string, Inner>> nested{{"gold", {{"ti_le", 100.0f}, {"amount", 5.0f}}}};
    engine::Random::InitState(2);
    EXPECT_EQ(RandomExtension::RandomFromBangTiLe(nested), "gold");
    // Without "ti_le" the lookup throws, which keeps a malformed entry distinct from a zero
    // weight, where the default would be returned.
    const std::vector<std::pair<std::string, Inner>> broken{{"gem", {{"amount", 5.0f}}}};
    EXPECT_THROW((void)RandomExtension::RandomFromBangTiLe(broken), std::out_of_range);
}

TEST(ListExtensionTest, ShuffleKeepsTheElementsAndRepeatsUnderASeed) {
    const auto shuffled = [](uint32_t seed) {
        std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
        // Seeding inside the lambda restarts the sequence for each call. Seeded once outside, the
        // second shuffle would continue the sequence and the comparison of two runs would mean
        // nothing.
        engine::Random::InitState(seed);
        ListExtension::RandomIndex(list);
        return list;
    };
    std::vector<int> a = shuffled(4);
    EXPECT_EQ(a, shuffled(4));
    // Sorting a copy shows that no element was lost or doubled, and leaves the shuffled order in
    // place for the walk below.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::string walked;
    ListExtension::Foreach(
        a, [&walked](int i, int& v) { walked += std::to_string(i) + ":" + std::to_string(v) + " "; });
    // Only the index is checked, because the value after the colon depends on the seed.
    EXPECT_EQ(walked.substr(0, 2), "0:");
    std::vector<int> empty;
    // An empty list must be accepted; the check is simply that the call returns.
    ListExtension::RandomIndex(empty);
}

// The result is scaled so that w is 1, which leaves the tangent of half the angle on the clamped
// axis: about 0.176 for 20 degrees. It is therefore not a unit quaternion, and callers must
// normalize it before comparing or combining it as a rotation.
TEST(QuaternionExtensionTest, ClampsTheAngleAboutOneAxisAndKeepsWAtOne) {
    struct Case {
        Quaternion q;
        float degreesX;
    };
    // One case for each side of the range 10 to 20: 0 degrees is raised to 10, 15 is kept, and 45
    // is lowered to 20.
    for (const Case& c : {Case{Quaternion::Identity(), 10.0f}, Case{Quaternion::Euler(15, 0, 0), 15.0f},
                          Case{Quaternion::Euler(45, 0, 0), 20.0f}}) {
        const Quaternion r = QuaternionExtension::ClampAroundAxisX(c.q, 10.0f, 20.0f);
        EXPECT_EQ(r.w, 1.0f) << "not normalized";
        EXPECT_TRUE(SameRotation(Quaternion::Normalize(r), Quaternion::Euler(c.degreesX, 0, 0)));
    }
    EXPECT_TRUE(SameRotation(
        Quaternion::Normalize(QuaternionExtension::ClampAroundAxisY(Quaternion::Identity(), -5, 5)),
        Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(
        Quaternion::Normalize(QuaternionExtension::ClampAroundAxisZ(Quaternion::Euler(0, 0, 80), -30, 30)),
        Quaternion::Euler(0, 0, 30)));
    const Quaternion from = Quaternion::Euler(0, 0, 30);
    const Quaternion to = Quaternion::Euler(0, 0, 100);
    // The offset is applied on the right of the starting rotation; here it amounts to 70 degrees
    // about Z.
    EXPECT_TRUE(SameRotation(from * QuaternionExtension::CalculateOffset(from, to), to));
}

TEST(Vector3ExtensionTest, ProjectsOntoTheLine) {
    // The direction need not have unit length: the dot product 6 over the squared length 4 gives
    // 1.5, and 1.5 times (2, 0, 0) is (3, 0, 0).
    EXPECT_TRUE(Near(Vector3Extension::ProjectPointOnDirection({3, 4, 0}, {0, 0, 0}, {2, 0, 0}), {3, 0, 0}));
    // The line runs both ways from the start point. The offset (-4, 3, 0) has a dot product of -4
    // with the direction, and the negative distance is kept instead of being cut to zero.
    EXPECT_TRUE(Near(Vector3Extension::ProjectPointOnDirection({-3, 4, 0}, {1, 1, 0}, {1, 0, 0}), {-3, 1, 0}))
        << "behind the start point";
    EXPECT_TRUE(Near(Vector3Extension::ProjectPointOnDirection({1, 1, 0}, {1, 1, 0}, {0, 1, 0}), {1, 1, 0}));
}

// Pins the clock to one instant and one offset. Both settings are static, so they are put back
// after each test to keep them from leaking into others.
class DateTimeExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Clock::SetLocalOffset(runtime::TimeSpan(7, 0, 0));
        runtime::Clock::SetSource([] { return DateTime(2024, 5, 15, 20, 0, 0, runtime::DateTimeKind::Utc); });
    }
    void TearDown() override {
        runtime::Clock::ResetSource();
        runtime::Clock::ResetLocalOffset();
    }
};

TEST_F(DateTimeExtensionTest, TodayIsTheLocalDate) {
    // 20:00 UTC is 03:00 on the 16th at +07:00.
    EXPECT_TRUE(DateTimeExtension::IsToday("16-05-2024"));
    // This is the UTC date of the pinned instant, so it would match only if the offset were
    // ignored.
    EXPECT_FALSE(DateTimeExtension::IsToday("15-05-2024"));
    EXPECT_FALSE(DateTimeExtension::IsToday("17-05-2024"));
    // The DateTime overload compares the date and ignores the time of day; the next case shows
    // that the year counts too.
    EXPECT_TRUE(DateTimeExtension::IsToday(DateTime(2024, 5, 16, 23, 59, 59)));
    EXPECT_FALSE(DateTimeExtension::IsToday(DateTime(2023, 5, 16)));
    // Text must be in day-month-year order. Another order throws instead of quietly answering
    // false.
    EXPECT_THROW((void)DateTimeExtension::IsToday("2024-05-16"), runtime::FormatException);
}

// The step back is the weekday distance to the start day, wrapped to 0 through 6, so the result is
// never after the given date. Sunday the 19th with a Monday start goes back 6 days to the 13th,
// Wednesday with a Thursday start goes back 6 to the 9th, and 2 March 2024 goes back 5 across the
// leap day to 26 February.
TEST(DateTimeWeekTest, StartOfWeekGoesBackToMidnightOfTheStartDay) {
    struct Case {
        DateTime when;
        DayOfWeek start;
        DateTime expected;
    };
    // 15-05-2024 is a Wednesday.
    for (const Case& c : {Case{DateTime(2024, 5, 15, 13, 30, 0), DayOfWeek::Monday, DateTime(2024, 5, 13)},
                          Case{DateTime(2024, 5, 13, 8, 0, 0), DayOfWeek::Monday, DateTime(2024, 5, 13)},
                          Case{DateTime(2024, 5, 19, 23, 0, 0), DayOfWeek::Monday, DateTime(2024, 5, 13)},
                          Case{DateTime(2024, 5, 15), DayOfWeek::Sunday, DateTime(2024, 5, 12)},
                          Case{DateTime(2024, 5, 15), DayOfWeek::Thursday, DateTime(2024, 5, 9)},
                          Case{DateTime(2024, 3, 2), DayOfWeek::Monday, DateTime(2024, 2, 26)}}) {
        EXPECT_EQ(DateTimeExtension::GetStartOfWeek(c.when, c.start), c.expected) << c.when.ToString();
    }
    EXPECT_EQ(DateTimeExtension::GetWeekOfYear(DateTime(2024, 1, 1)), 1);
    // 7 January 2024 is a Sunday, so it opens week 2, whereas ISO numbering would still put it in
    // week 1.
    EXPECT_EQ(DateTimeExtension::GetWeekOfYear(DateTime(2024, 1, 7)), 2) << "weeks start on Sunday";
}

// The exception is caught around each subscriber, not around the whole call, so the middle one
// fails without cutting off the third.
TEST(EditorActionExtensionTest, AThrowingSubscriberIsLoggedAndTheNextStillRuns) {
    engine::LogCapture log;
    std::vector<std::string> calls;
    runtime::MulticastCallback<void(int)> action;
    action +=
        runtime::Callback<void(int)>([&calls](int v) { calls.push_back("first " + std::to_string(v)); });
    action += runtime::Callback<void(int)>([](int) { throw std::runtime_error("boom"); });
    action +=
        runtime::Callback<void(int)>([&calls](int v) { calls.push_back("third " + std::to_string(v)); });
    Nimbo::Extensions::EditorActionExtension::TryInvoke(action, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 4", "third 4"}));
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "boom"));
    // A callback list with no subscribers is a valid argument and has nothing to run.
    Nimbo::Extensions::EditorActionExtension::TryInvoke(runtime::MulticastCallback<void(int)>{}, 1);
}

class HelperTest : public HelpersTest {};

// A tab follows every item, the last one included; null becomes empty text between its tabs, and
// true is written as "True".
TEST_F(HelperTest, ItemsAreTabJoinedAndTheSwitchedOffFormsWriteNothing) {
    // The indexes below count from the first entry written by this test, so earlier entries have
    // to go.
    logs.Clear();
    Helper::Log({"coins", 12, nullptr, 2.5f, true});
    EXPECT_EQ(logs.Texts(engine::LogKind::Log), (std::vector<std::string>{"coins\t12\t\t2.5\tTrue\t"}));

    engine::Ref<engine::SceneObject> o = Make("ctx");
    Helper::Log("with context", o.Get());
    Helper::LogWarning("warned", o);
    Helper::LogErrorFormat(o, "bad {0}", 3);
    Helper::LogException(std::runtime_error("oops"), o);
    const std::vector<engine::LogEntry> entries = logs.Entries();
    // The item list plus the four calls with a context object make five. The assertion guards the
    // indexing that follows.
    ASSERT_EQ(entries.size(), 5u) << logs.Dump();
    EXPECT_EQ(entries[1].text, "with context");
    EXPECT_EQ(entries[1].context, o->Id());
    EXPECT_EQ(entries[2].kind, engine::LogKind::Warning);
    EXPECT_EQ(entries[3].text, "bad 3");
    EXPECT_EQ(entries[4].kind, engine::LogKind::Exception);

    // Without a context object these forms are silent, and the bool argument does not switch the
    // output on. The count must stay at five.
    Helper::Log("quiet", true);
    Helper::LogWarning("quiet");
    Helper::LogError("quiet");
    Helper::LogFormat("quiet {0}", 1);
    Helper::LogException(std::runtime_error("quiet"));
    EXPECT_EQ(logs.Entries().size(), 5u);
}

}  // namespace
}  // namespace framework::test
