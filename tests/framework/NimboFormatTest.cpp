// Time, date, float, money and decimal texts in the game's forms, and their failure texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/LogCapture.h"
#include "framework/format/NimboFormat.h"
#include "runtime/Exceptions.h"

namespace {

using Format = NimboFormat::DateTimeFormat;

// One FormatTime row: the pattern, a count of whole seconds and the exact text expected for them.
struct TimeCase {
    const char* pattern;
    int64_t seconds;
    const char* text;
};

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, WritesTheFieldsWithoutCappingTheFirst) {
    EXPECT_EQ(NimboFormat::FormatTime(GetParam().pattern, GetParam().seconds), GetParam().text);
}

// 3725 s is 1 h 2 min 5 s. Without an hour field the minutes carry the hour, 60 + 2 = 62. 90000 s
// stays 25 hours instead of wrapping at a day, and 360000 s shows that two digits are a minimum
// width, not a limit.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatTimeTest,
                         ::testing::Values(TimeCase{"mm:ss", 3725, "62:05"},
                                           TimeCase{"hh:mm:ss", 3725, "01:02:05"},
                                           TimeCase{"hh:mm:ss", 90000, "25:00:00"},
                                           TimeCase{"mm:ss", 0, "00:00"}, TimeCase{"mm:ss", 59, "00:59"},
                                           TimeCase{"hh:mm:ss", 360000, "100:00:00"}));

TEST(NimboFormatTest, UnknownTimePatternsThrowTheFixedText) {
    // Patterns match exactly: other letter case, an empty pattern, a field on its own and a
    // trailing space are refused alike.
    for (const char* pattern : {"HH:mm:ss", "", "ss", "mm:ss "}) {
        try {
            (void)NimboFormat::FormatTime(pattern, 5);
            // Without this a call that returned a text would pass silently, since the check sits
            // in the catch block.
            ADD_FAILURE() << "no exception for \"" << pattern << "\"";
        } catch (const runtime::FormatException& e) {
            EXPECT_STREQ(e.what(), "Format không hợp lệ hoặc chưa code");
        }
    }
}

TEST(NimboFormatTest, DatesRoundTripThroughEachPattern) {
    // Month, day, hour, minute and second have one digit here, so a lost leading zero would show
    // in the texts.
    const runtime::DateTime when(2024, 3, 7, 9, 5, 1);
    struct Case {
        Format format;
        const char* text;
        // Differs from the input for OnlyDate, whose text has no time of day to read back.
        runtime::DateTime parsedDate;
    };
    for (const Case& c : {Case{Format::OnlyDate, "07-03-2024", runtime::DateTime(2024, 3, 7)},
                          Case{Format::DateAndTime, "07-03-2024 09:05:01", when}}) {
        EXPECT_EQ(NimboFormat::DateTimeToString(when, c.format), c.text);
        EXPECT_EQ(NimboFormat::StringToDateTime(c.text, c.format), c.parsedDate);
    }
    EXPECT_EQ(NimboFormat::DateTimeToString(when, Format::OnlyTime), "09:05:01");
    // Compares the time of day alone, so the date that a time-only text is given stays open.
    EXPECT_EQ(NimboFormat::StringToDateTime("09:05:01", Format::OnlyTime).TimeOfDay(),
              runtime::TimeSpan(9, 5, 1));
    EXPECT_THROW((void)NimboFormat::StringToDateTime("7-3-2024", Format::OnlyDate), runtime::FormatException);
    try {
        (void)NimboFormat::DateTimeToString(when, static_cast<Format>(3));
        ADD_FAILURE() << "no exception for a value outside the enumeration";
    } catch (const runtime::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Chưa code định dạng này");
    }
}

TEST(NimboFormatTest, FloatAndMoneyTexts) {
    EXPECT_EQ(NimboFormat::FormatMoney(2.5f), "2.5");
    EXPECT_EQ(NimboFormat::FormatMoney(3.0f), "3");
    EXPECT_EQ(NimboFormat::FormatMoney(1234567.0f), "1234567") << "no group separators";
    EXPECT_EQ(NimboFormat::FormatMoney(0.12345678f), "0.1234568") << "seven decimals at most";
    EXPECT_EQ(NimboFormat::FloatToString(0.1f), "0.1");
    // Eight decimals, where money texts stop at seven.
    EXPECT_EQ(NimboFormat::FloatToString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(NimboFormat::StringToFloat("1.25"), 1.25f);
    EXPECT_THROW((void)NimboFormat::StringToFloat("1,2x"), runtime::FormatException);
}

TEST(NimboFormatTest, DecimalTextsKeepTheScale) {
    EXPECT_EQ(NimboFormat::DecimalToString(NimboFormat::StringToDecimal("1.50")), "1.50");
    // The digits 15 with scale 1, hence 1.5.
    EXPECT_EQ(NimboFormat::DecimalToString(runtime::Decimal(15, 0, 0, false, 1)), "1.5");
    EXPECT_THROW((void)NimboFormat::StringToDecimal("abc"), runtime::FormatException);
}

TEST(NimboFormatTest, TryParsesLogTheFailureAndGiveZero) {
    engine::LogCapture log;
    // Starts away from zero, as d does below, so that a failed parse must be seen to write the
    // zero.
    float f = 7.0f;
    EXPECT_TRUE(NimboFormat::TryStringToFloat("2.5", f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_FALSE(NimboFormat::TryStringToFloat("two", f));
    EXPECT_EQ(f, 0.0f);
    runtime::Decimal d(9);
    EXPECT_TRUE(NimboFormat::TryStringToDecimal("0.25", d));
    EXPECT_EQ(d.ToString(), "0.25");
    // A well-formed number that fails by range, not by syntax; it takes the same way out as "two".
    EXPECT_FALSE(NimboFormat::TryStringToDecimal("99999999999999999999999999999999", d)) << "overflow";
    EXPECT_TRUE(d.IsZero());
    // One entry from "two" and one from the overflow; the successful parses add none.
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 2u) << log.Dump();
}

}  // namespace
