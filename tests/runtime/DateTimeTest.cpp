/*
 * Checks calendar dates, durations and the clock that supplies the current time. The DateTimeTest
 * cases run against a clock and local offset fixed by the fixture, because time-only parsing, zone
 * conversion and Clock itself read that shared state; the TimeSpan case needs none of it and is a
 * plain test. Times count in ticks of 100 nanoseconds, and the cases concentrate on leap years,
 * rounding, range limits and the separate Kind flag.
 */
#include "runtime/DateTime.h"

#include "runtime/Clock.h"
#include "runtime/Exceptions.h"
#include "runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using runtime::Clock;
using runtime::DateTime;
using runtime::DateTimeKind;
using runtime::DayOfWeek;
using runtime::TimeSpan;

// Pins the clock to 05-03-2024 14:07:09 UTC with local time 7 hours ahead, and restores it afterwards.
class DateTimeTest : public testing::Test {
protected:
    void SetUp() override {
        Clock::SetSource([] { return DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc); });
        Clock::SetLocalOffset(TimeSpan(7, 0, 0));
    }
    // The source and offset outlive a single test, so they are reset here even when a test
    // replaced them itself or stopped early. Otherwise the fixed time would leak into later tests.
    void TearDown() override {
        Clock::ResetSource();
        Clock::ResetLocalOffset();
    }
};

TEST_F(DateTimeTest, CalendarComponents) {
    struct Case {
        int year, month, day;
        DayOfWeek dayOfWeek;
        int dayOfYear;
        // Weeks start on Sunday and week 1 is the one holding 1 January, however short. In 2024
        // Saturday 6 January is still week 1 and Sunday 7 January opens week 2.
        int weekOfYear;
    };
    // For 31 December 2000, week 1 is the lone Saturday 1 January and week 2 starts on day 2, so
    // day 366 falls in week 2 + (366 - 2) / 7 = 54.
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1, 1},
        {1970, 1, 1, DayOfWeek::Thursday, 1, 1},
        {2000, 2, 29, DayOfWeek::Tuesday, 60, 10},
        {2000, 12, 31, DayOfWeek::Sunday, 366, 54},  // leap year starting on a Saturday
        {2023, 1, 1, DayOfWeek::Sunday, 1, 1},
        {2023, 12, 31, DayOfWeek::Sunday, 365, 53},
        {2024, 1, 6, DayOfWeek::Saturday, 6, 1},
        {2024, 1, 7, DayOfWeek::Sunday, 7, 2},
        {2100, 3, 1, DayOfWeek::Monday, 60, 10},  // 2100 is not a leap year
        {9999, 12, 31, DayOfWeek::Friday, 365, 53},
    };
    for (const auto& c : cases) {
        // A time close to midnight shows that the time of day does not spill into the date
        // components.
        const DateTime date(c.year, c.month, c.day, 23, 59, 58);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(date.WeekOfYear(), c.weekOfYear) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(date.Date(), DateTime(c.year, c.month, c.day));
        EXPECT_EQ(date.TimeOfDay(), TimeSpan(23, 59, 58));
    }
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue, DateTime(1, 1, 1, 0, 0, 0));
    // Seven fraction digits reach down to a single tick, so this shows the very last representable
    // tick.
    EXPECT_EQ(DateTime::MaxValue.ToString("dd-MM-yyyy HH:mm:ss.fffffff"), "31-12-9999 23:59:59.9999999");
    EXPECT_THROW(DateTime(2023, 2, 29), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), runtime::ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, ArithmeticAndDifferences) {
    const DateTime start(2024, 2, 28, 22, 30, 0, DateTimeKind::Utc);
    // The expected value has no Kind while start is Utc; equality compares the ticks alone, so
    // Kind needs its own check further down.
    EXPECT_EQ(start.AddDays(1), DateTime(2024, 2, 29, 22, 30, 0));
    EXPECT_EQ(start.AddHours(2), DateTime(2024, 2, 29, 0, 30, 0));
    EXPECT_EQ(start.AddMinutes(-90), DateTime(2024, 2, 28, 21, 0, 0));
    EXPECT_EQ(start.AddSeconds(0.0004).Ticks(), start.Ticks());  // rounds to whole milliseconds
    EXPECT_EQ(start.AddSeconds(0.0005).Ticks(), start.Ticks() + TimeSpan::kTicksPerMillisecond);
    EXPECT_EQ(start.AddDays(7).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((start + TimeSpan(1, 0, 0, 0)).Day(), 29);
    // 28 days before 28 February is 31 January.
    EXPECT_EQ((start - TimeSpan(28, 0, 0, 0)).Month(), 1);
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
    EXPECT_LT(DateTime(2024, 3, 1), DateTime(2024, 3, 1, 0, 0, 1));
    EXPECT_EQ(DateTime(2024, 3, 1, DateTimeKind::Utc), DateTime(2024, 3, 1, DateTimeKind::Local));
    EXPECT_THROW((void)DateTime::MaxValue.AddTicks(1), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW((void)DateTime::MinValue.AddSeconds(-1), runtime::ArgumentOutOfRangeException);
    // The product is far beyond 64-bit ticks, so the range has to be checked while the value is
    // still floating point.
    EXPECT_THROW((void)DateTime::MinValue.AddDays(1e300), runtime::ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, ExactPatternsRoundTrip) {
    const DateTime value(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(value.ToString("dd-MM-yyyy HH:mm:ss"), "05-03-2024 14:07:09");
    EXPECT_EQ(value.ToString("dd-MM-yyyy"), "05-03-2024");
    EXPECT_EQ(value.ToString("HH:mm:ss"), "14:07:09");
    EXPECT_EQ(value.ToString("yyyy/MM/dd"), "2024/03/05");
    // Without a pattern the month comes first: MM/dd/yyyy HH:mm:ss.
    EXPECT_EQ(value.ToString(), "03/05/2024 14:07:09");
    EXPECT_EQ(value.ToString("T"), "14:07:09");
    EXPECT_EQ(value.ToString("ddd d MMM yy, h:mm tt"), "Tue 5 Mar 24, 2:07 PM");
    // Text in single quotes and a character after a backslash are copied as they stand, so the
    // second h is a letter and not an hour.
    EXPECT_EQ(value.ToString("dddd MMMM 'at' H\\h"), "Tuesday March at 14h");
    EXPECT_EQ(DateTime(5, 1, 2).ToString("yyyy"), "0005");
    // "q" alone is not a known one-letter format, and the offset specifier zzz is not supported;
    // both throw instead of being copied to the output.
    EXPECT_THROW((void)value.ToString("q"), runtime::FormatException);
    EXPECT_THROW((void)value.ToString("HH zzz"), runtime::FormatException);

    EXPECT_EQ(DateTime::ParseExact("05-03-2024 14:07:09", "dd-MM-yyyy HH:mm:ss"), value);
    // A pattern without a time yields midnight.
    EXPECT_EQ(DateTime::ParseExact("05-03-2024", "dd-MM-yyyy"), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::ParseExact("29-02-2024 23:59:59", "dd-MM-yyyy HH:mm:ss").Kind(),
              DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::ParseExact("01-01-0001 00:00:00", "dd-MM-yyyy HH:mm:ss"), DateTime::MinValue);
    // Only the time of day is compared, since the date of a time-only text comes from the clock.
    EXPECT_EQ(DateTime::ParseExact("2:07 PM", "h:mm tt").TimeOfDay(), TimeSpan(14, 7, 0));
    EXPECT_EQ(DateTime::ParseExact("12:00:00.250", "HH:mm:ss.fff").Millisecond(), 250);
}

TEST_F(DateTimeTest, TimeOnlyTextGetsTodaysLocalDate) {
    // 14:07 UTC is 21:07 on the same day at +7; at +11 it is already the next day.
    EXPECT_EQ(DateTime::ParseExact("08:30:00", "HH:mm:ss"), DateTime(2024, 3, 5, 8, 30, 0));
    Clock::SetLocalOffset(TimeSpan(11, 0, 0));
    EXPECT_EQ(DateTime::ParseExact("08:30:00", "HH:mm:ss"), DateTime(2024, 3, 6, 8, 30, 0));
}

TEST_F(DateTimeTest, TextsThatDoNotMatchFail) {
    const char* const pattern = "dd-MM-yyyy HH:mm:ss";
    // The whole text must match, with exact digit counts and no surrounding spaces, and the fields
    // must form a real date: 31 April and 29 February 2023 fail although their shape is right.
    for (const char* text :
         {"hello", "", "5-03-2024 14:07:09", "05-03-24 14:07:09", "05-03-2024 14:07", "05-03-2024 14:07:09 ",
          " 05-03-2024 14:07:09", "31-04-2024 10:00:00", "29-02-2023 10:00:00", "05-03-2024 24:00:00",
          "05-03-2024 14:60:09", "05/03/2024 14:07:09", "00-03-2024 14:07:09", "05-03-0000 14:07:09"}) {
        EXPECT_FALSE(DateTime::TryParseExact(text, pattern).has_value()) << text;
        // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE is
        // reached only when parsing wrongly succeeds.
        try {
            (void)DateTime::ParseExact(text, pattern);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const runtime::FormatException& error) {
            EXPECT_STREQ(error.what(), "String was not recognized as a valid DateTime.");
        }
    }
}

TEST_F(DateTimeTest, PatternListIsTriedInOrder) {
    // The first pattern is a prefix of the second. It must not accept the longer text by ignoring
    // the rest, or the time would be lost.
    const auto patterns = {std::string_view("dd-MM-yyyy"), std::string_view("dd-MM-yyyy HH:mm:ss"),
                           std::string_view("HH:mm:ss")};
    EXPECT_EQ(DateTime::ParseExact("05-03-2024 14:07:09", patterns), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(DateTime::ParseExact("07-01-2020", patterns), DateTime(2020, 1, 7));
    EXPECT_EQ(DateTime::ParseExact("10:00:00", patterns), DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_THROW((void)DateTime::ParseExact("abc", patterns), runtime::FormatException);
}

TEST_F(DateTimeTest, ClockAndZoneConversions) {
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    // 14:07:09 UTC plus the fixture's 7 hours.
    EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 5, 21, 7, 9));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::Today(), DateTime(2024, 3, 5));

    const DateTime local(2024, 1, 1, 3, 0, 0, DateTimeKind::Local);
    // 03:00 minus 7 hours crosses both midnight and the year end.
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2023, 12, 31, 20, 0, 0));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(DateTime::UnixEpoch().ToLocalTime(), DateTime(1970, 1, 1, 7, 0, 0));
    // MinValue has no Kind and is converted as local time; taking off 7 hours would fall before
    // year 1, so the result stays at the minimum.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);  // clamped

    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc).ToUnixSeconds(), 1709647629);
    // The local time is first taken back to UTC, so both lines name the same instant.
    EXPECT_EQ(DateTime(2024, 3, 5, 21, 7, 9, DateTimeKind::Local).ToUnixSeconds(), 1709647629);
    EXPECT_EQ(DateTime::FromUnixSeconds(1709647629), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // Half a second before the epoch rounds down to -1, not toward zero to 0, while the
    // millisecond count is exact at -500.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixMilliseconds(), -500);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-500), DateTime(1969, 12, 31, 23, 59, 59, 500));
    // This is the first second of the year 10000, one past the supported range.
    EXPECT_THROW((void)DateTime::FromUnixSeconds(253402300800), runtime::ArgumentOutOfRangeException);

    // Back to the system clock for the last two checks, which therefore avoid exact times.
    Clock::ResetSource();
    Clock::ResetLocalOffset();
    // The system clock is later than this code was written, whatever the machine's zone.
    EXPECT_GT(Clock::UtcNow(), DateTime(2024, 1, 1));
    EXPECT_EQ(Clock::Now().ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST(TimeSpan, ComponentsTotalsAndText) {
    struct Case {
        // The constructor's meaning depends on the number of arguments: one is ticks, three are
        // hours, minutes and seconds, and four put days in front.
        TimeSpan span;
        const char* text;
        int days, hours, minutes, seconds, milliseconds;
    };
    // Components carry the sign of the span and are cut toward zero: -1.5 seconds gives -1 second
    // and -500 milliseconds. Oversized fields carry over, so 25 hours become 1 day and 1 hour.
    const Case cases[] = {
        {TimeSpan(), "00:00:00", 0, 0, 0, 0, 0},
        {TimeSpan(1, 2, 3, 4), "1.02:03:04", 1, 2, 3, 4, 0},
        {TimeSpan(0, 25, 0, 0), "1.01:00:00", 1, 1, 0, 0, 0},
        {TimeSpan::FromSeconds(-1.5), "-00:00:01.5000000", 0, 0, 0, -1, -500},
        {TimeSpan(1), "00:00:00.0000001", 0, 0, 0, 0, 0},
        {TimeSpan::MaxValue, "10675199.02:48:05.4775807", 10675199, 2, 48, 5, 477},
        {TimeSpan::MinValue, "-10675199.02:48:05.4775808", -10675199, -2, -48, -5, -477},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(c.span.Days(), c.days) << c.text;
        EXPECT_EQ(c.span.Hours(), c.hours) << c.text;
        EXPECT_EQ(c.span.Minutes(), c.minutes) << c.text;
        EXPECT_EQ(c.span.Seconds(), c.seconds) << c.text;
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds) << c.text;
    }
    EXPECT_DOUBLE_EQ(TimeSpan(2, 12, 0, 0).TotalDays(), 2.5);
    EXPECT_DOUBLE_EQ(TimeSpan(2, 12, 0, 0).TotalHours(), 60.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(1.5).TotalSeconds(), 90.0);
    // 86370.4004 s is 86370400.4 ms, which rounds to 86370400 ms, and 10,000 ticks per millisecond
    // give the expected count.
    EXPECT_EQ(TimeSpan::FromSeconds(86370.4004).Ticks(), 863'704'000'000);  // nearest millisecond
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5).Ticks(), -TimeSpan::kTicksPerMillisecond);  // half away
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
    EXPECT_EQ(TimeSpan(0, 0, 90) - TimeSpan(0, 1, 0), TimeSpan(0, 0, 30));
    EXPECT_EQ((-TimeSpan(0, 0, 5)).Duration(), TimeSpan(0, 0, 5));
    // The exception type depends on the cause: NaN is a bad argument, a result too large is an
    // overflow, and constructor fields out of range throw ArgumentOutOfRangeException.
    EXPECT_THROW((void)TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()),
                 runtime::ArgumentException);
    EXPECT_THROW((void)TimeSpan::FromDays(1e300), runtime::OverflowException);
    EXPECT_THROW((void)(TimeSpan::MaxValue + TimeSpan(1)), runtime::OverflowException);
    // MinValue's magnitude is one tick more than MaxValue's, so it has no positive counterpart.
    EXPECT_THROW((void)(-TimeSpan::MinValue), runtime::OverflowException);
    EXPECT_THROW(TimeSpan(200'000'000, 0, 0, 0), runtime::ArgumentOutOfRangeException);
}

}  // namespace
