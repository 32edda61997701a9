/*
 * Checks the conversion of numbers to text and back: default text, format patterns and parsing
 * under style flags. A double is shown with 15 significant digits by default, while a float gets
 * the shortest text that reads back to the same value, so only the float tests demand an exact
 * round trip for every table row. Patterns are tried on doubles, floats, integers, decimals and
 * big integers, since the accepted letters and the digits available depend on the type. The
 * parsing tests separate malformed text from values out of range.
 */
#include "runtime/NumberFormat.h"

#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using runtime::NumberStyles;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberFormat, DoubleDefaultTextHasFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Exponent form starts where the whole part needs more than 15 digits: 999999999999999 is
    // plain, but 1e15 is "1E+15". Among small values 0.0001 is still plain and 0.000025 is not.
    // The exponent has at least two digits, and negative zero prints without its sign.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {-1.0, "-1"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.000025, "2.5E-05"},
        {-1.5e-300, "-1.5E-300"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {kNaN, "NaN"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(runtime::DoubleToString(c.value), c.expected) << c.expected;
}

TEST(NumberFormat, DoubleTextReadsBackWithinFifteenDigits) {
    // Whole numbers up to 15 digits come back exactly; a float widened to double comes back as the float.
    for (const double value : {100.0, -1.0, 123456789012345.0, 0.5, 2.0e-5}) {
        EXPECT_EQ(runtime::ParseDouble(runtime::DoubleToString(value)), value);
    }
    EXPECT_EQ(static_cast<float>(runtime::ParseDouble(runtime::DoubleToString(static_cast<double>(0.1f)))),
              0.1f);
    // The text keeps 15 digits, so it stands for 1234567890123460000. Doubles of this size are 256
    // apart, and the nearest one is 1234567890123460096.
    EXPECT_EQ(static_cast<std::int64_t>(runtime::ParseDouble(runtime::DoubleToString(1234567890123456789.0))),
              1234567890123460096);
    EXPECT_TRUE(std::isnan(runtime::ParseDouble(runtime::DoubleToString(kNaN))));
    EXPECT_EQ(runtime::ParseDouble(runtime::DoubleToString(-kInfinity)), -kInfinity);
}

TEST(NumberFormat, FloatDefaultTextIsShortestRoundTrip) {
    struct Case {
        float value;
        const char* expected;
    };
    // Two floats with eight whole digits print differently: 16777216 needs all eight and stays
    // plain, while 1e7f has one significant digit and takes exponent form.
    const Case cases[] = {
        {0.1f, "0.1"},        {1.0f / 3.0f, "0.33333334"},      {2.5f, "2.5"},
        {-60.0f, "-60"},      {16777216.0f, "16777216"},        {1e7f, "1E+07"},
        {1.5e-5f, "1.5E-05"}, {3.4028235e38f, "3.4028235E+38"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::FloatToString(c.value), c.expected) << c.expected;
        EXPECT_EQ(runtime::ParseFloat(runtime::FloatToString(c.value)), c.value) << c.expected;
    }
}

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(NumberFormat, DoublePatterns) {
    // A '#' place is dropped when empty, so 999.995 rounds to 1000.00 and prints "1,000", and zero
    // under "#" prints nothing. A percent sign multiplies by 100 (0.256 gives 26%), and each comma
    // after the last digit place divides by 1000. The minus goes before literal text, as in
    // "-x1.3". 1.005 under F2 gives 1.01 because rounding starts from the 15-digit text and not
    // from the binary value, which lies slightly below the tie. G17 and R go beyond those 15
    // digits.
    const PatternCase cases[] = {
        {2.5, "0.#######", "2.5"},
        {3.0, "0.#######", "3"},
        {0.123456789, "0.#######", "0.1234568"},
        {4.5, "0.0", "4.5"},
        {4.0, "0.0", "4.0"},
        {0.05, "0.0", "0.1"},   // half away from zero
        {-0.04, "0.0", "0.0"},  // rounds to zero: no sign
        {-0.05, "0.0", "-0.1"},
        {2.675, "0.00", "2.68"},  // on the 15 significant digits, not the binary value
        {7.0, "00", "07"},
        {123.0, "00", "123"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {1234567.891, "#,##0.##", "1,234,567.89"},
        {0.0, "#,##0.##", "0"},
        {999.995, "#,##0.##", "1,000"},
        {0.5, "#.##", ".5"},
        {0.0, "#", ""},
        {1.25, "x0.#", "x1.3"},
        {-1.25, "x0.#", "-x1.3"},
        {0.256, "0%", "26%"},
        {1234567.0, "0,,", "1"},
        {5.0, "'#'0", "#5"},
        {12345.678, "N0", "12,346"},
        {12345.678, "N", "12,345.68"},
        {-0.001, "F2", "0.00"},
        {1.005, "F2", "1.01"},
        {0.1, "G17", "0.10000000000000001"},
        {1.0 / 3.0, "R", "0.3333333333333333"},
        {1e16, "R", "1E+16"},
        {kNaN, "0.00", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
    }
    // "D" is for whole numbers only, a single letter with no meaning as a format is refused, and
    // so are separate sections for negative values.
    EXPECT_THROW((void)runtime::FormatNumber(1.0, "D2"), runtime::FormatException);
    EXPECT_THROW((void)runtime::FormatNumber(1.0, "Q"), runtime::FormatException);
    EXPECT_THROW((void)runtime::FormatNumber(1.0, "0;-0"), runtime::FormatException);
}

TEST(NumberFormat, FloatPatternsUseSevenDigits) {
    EXPECT_EQ(runtime::FormatNumber(0.1f, "0.#######"), "0.1");
    EXPECT_EQ(runtime::FormatNumber(2.5f, "0.#######"), "2.5");
    // Patterns see seven significant digits of a float, so the extra places stay empty. The
    // default text of the same value has eight digits, 0.33333334.
    EXPECT_EQ(runtime::FormatNumber(1.0f / 3.0f, "0.##########"), "0.3333333");
    EXPECT_EQ(runtime::FormatNumber(4.0f, "0.0"), "4.0");
}

TEST(NumberFormat, WholeNumberAndDecimalPatterns) {
    EXPECT_EQ(runtime::FormatNumber(5, "D2"), "05");
    EXPECT_EQ(runtime::FormatNumber(123, "D2"), "123");
    // The number after D is the least count of digits, and the sign is not part of it.
    EXPECT_EQ(runtime::FormatNumber(-5, "D3"), "-005");
    EXPECT_EQ(runtime::FormatNumber(0, "D1"), "0");
    EXPECT_EQ(runtime::FormatNumber(12345, "N0"), "12,345");
    EXPECT_EQ(runtime::FormatNumber(-1234567, "N0"), "-1,234,567");
    EXPECT_EQ(runtime::FormatNumber(std::numeric_limits<std::int64_t>::min(), ""), "-9223372036854775808");
    EXPECT_EQ(runtime::FormatNumber(std::numeric_limits<std::uint64_t>::max(), "N0"),
              "18,446,744,073,709,551,615");
    EXPECT_EQ(runtime::FormatNumber(7, "00"), "07");
    // G2 leaves two significant digits, fewer than the five in the whole part, so the result moves
    // to exponent form.
    EXPECT_EQ(runtime::FormatNumber(12345, "G2"), "1.2E+04");
    EXPECT_THROW((void)runtime::FormatNumber(5, "R"), runtime::FormatException);

    const auto D = [](const char* text) { return runtime::Decimal::Parse(text); };
    EXPECT_EQ(runtime::FormatNumber(D("1.50"), ""), "1.50");
    EXPECT_EQ(runtime::FormatNumber(D("1234.5"), "#,##0.##"), "1,234.5");
    // Patterns round a tie away from zero, also for decimals. Decimal::Round goes to even by
    // default, so 2.5 gives 3 under F0 below but 2 there.
    EXPECT_EQ(runtime::FormatNumber(D("10.005"), "0.##"), "10.01");
    EXPECT_EQ(runtime::FormatNumber(D("-0.004"), "0.##"), "0");
    EXPECT_EQ(runtime::FormatNumber(D("79228162514264337593543950335"), "N0"),
              "79,228,162,514,264,337,593,543,950,335");
    EXPECT_EQ(runtime::FormatNumber(D("2.5"), "F0"), "3");
    EXPECT_THROW((void)runtime::FormatNumber(D("1"), "D2"), runtime::FormatException);

    EXPECT_EQ(runtime::FormatNumber(runtime::BigInteger::Pow(10, 30), "N0"),
              "1,000,000,000,000,000,000,000,000,000,000");
    EXPECT_EQ(runtime::FormatNumber(runtime::BigInteger(-42), "D5"), "-00042");
}

// The expected value is read only when valid is true, so the zeros in the refused rows mean
// nothing. The unnamed namespace keeps this type apart from the one of the same name in the
// decimal tests.
struct ParseCase {
    const char* text;
    NumberStyles styles;
    double expected;
    bool valid;
};

TEST(NumberFormat, ParseFloatingForms) {
    // Values beyond the range of a double are not errors: 1e400 becomes infinity and 1e-400
    // becomes zero. The names NaN and Infinity must match in case, though white space around them
    // is allowed under Float. Hexadecimal text such as 0x1p3 is refused, although the C library's
    // strtod would read it.
    const ParseCase cases[] = {
        {" -12.5e2 ", NumberStyles::Float, -1250.0, true},
        {"+.5", NumberStyles::Float, 0.5, true},
        {"1,000.5", NumberStyles::FloatWithThousands, 1000.5, true},
        {"1,000.5", NumberStyles::Float, 0, false},
        {"12e2", NumberStyles::Float, 1200.0, true},
        {"0.1", NumberStyles::Float, 0.1, true},
        {"1e400", NumberStyles::Float, kInfinity, true},
        {"-1e400", NumberStyles::Float, -kInfinity, true},
        {"1e-400", NumberStyles::Float, 0.0, true},
        {"4.9e-324", NumberStyles::Float, 4.9e-324, true},
        {"NaN", NumberStyles::Float, kNaN, true},
        {" Infinity ", NumberStyles::Float, kInfinity, true},
        {"nan", NumberStyles::Float, 0, false},
        {"1.5x", NumberStyles::Float, 0, false},
        {"1e", NumberStyles::Float, 0, false},
        {"", NumberStyles::Float, 0, false},
        {"--1", NumberStyles::Float, 0, false},
        {"0x1p3", NumberStyles::Float, 0, false},
        {"1 000", NumberStyles::FloatWithThousands, 0, false},
    };
    for (const auto& c : cases) {
        const auto parsed = runtime::TryParseDouble(c.text, c.styles);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!c.valid) {
            EXPECT_THROW((void)runtime::ParseDouble(c.text, c.styles), runtime::FormatException) << c.text;
        } else if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(*parsed)) << c.text;
        } else {
            EXPECT_EQ(*parsed, c.expected) << c.text;
        }
    }
    // A tail far past the digits a double needs still decides the rounding.
    const std::string halfway = "9007199254740993";  // 2^53 + 1: a tie that rounds down to even
    EXPECT_EQ(*runtime::TryParseDouble(halfway), 9007199254740992.0);
    // Doubles just above 2^53 are 2 apart. The final 1 after 900 zeros lifts the value over the
    // tie, so it rounds up to ...994; a parser that dropped late digits would give ...992.
    EXPECT_EQ(*runtime::TryParseDouble(halfway + "." + std::string(900, '0') + "1"), 9007199254740994.0);
    EXPECT_EQ(*runtime::TryParseFloat("16777217"), 16777216.0f);
    // Zero and negative zero compare equal, so only signbit can show that parsing keeps the sign.
    EXPECT_EQ(std::signbit(*runtime::TryParseDouble("-0")), true);
}

TEST(NumberFormat, ParseIntegers) {
    EXPECT_EQ(runtime::TryParseInteger<int>(" -42 "), -42);
    EXPECT_EQ(runtime::TryParseInteger<std::int64_t>("-9223372036854775808"),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(runtime::TryParseInteger<std::uint64_t>("18446744073709551615"),
              std::numeric_limits<std::uint64_t>::max());
    // A minus sign is no error for an unsigned type as long as the value is zero; "-1" is refused.
    EXPECT_EQ(runtime::TryParseInteger<std::uint8_t>("-0"), 0);
    EXPECT_EQ(runtime::TryParseInteger<std::uint8_t>("255"), 255);
    EXPECT_FALSE(runtime::TryParseInteger<std::uint8_t>("256").has_value());
    EXPECT_FALSE(runtime::TryParseInteger<std::uint32_t>("-1").has_value());
    EXPECT_FALSE(runtime::TryParseInteger<int>("1.0").has_value());
    EXPECT_FALSE(runtime::TryParseInteger<int>("1e3").has_value());
    EXPECT_FALSE(runtime::TryParseInteger<int>("").has_value());
    // The Number style admits a decimal point, but the value must still be whole: "1.000" is 1 and
    // "1.5" is refused.
    EXPECT_EQ(runtime::TryParseInteger<int>("1.000", NumberStyles::Number), 1);
    EXPECT_FALSE(runtime::TryParseInteger<int>("1.5", NumberStyles::Number).has_value());
    EXPECT_THROW((void)runtime::ParseInteger<std::int16_t>("40000"), runtime::OverflowException);
    EXPECT_THROW((void)runtime::ParseInteger<std::int16_t>("4x"), runtime::FormatException);
    // Digits too many even for 64 bits still count as overflow, not as malformed text.
    EXPECT_THROW((void)runtime::ParseInteger<std::int64_t>("99999999999999999999999"),
                 runtime::OverflowException);
}

}  // namespace
