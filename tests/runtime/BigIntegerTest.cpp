/*
 * Checks arbitrary-size integers from text through arithmetic to conversion back into built-in and
 * Decimal types. Most large operands are written as decimal text and parsed by B, and results are
 * compared as text or with small integers. The arithmetic table sends its operator character
 * through ApplyOperator, while the conversion tests sit on the exact limits of each target type,
 * where one unit more must throw.
 */
#include "runtime/BigInteger.h"

#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"

#include "tests/runtime/ApplyOperator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using runtime::BigInteger;
using runtime::Decimal;

// Takes text so that a case can exceed the built-in integer types. Malformed text throws
// FormatException and fails the calling test.
BigInteger B(const char* text) {
    return BigInteger::Parse(text);
}

TEST(BigInteger, ParseAcceptsSignAndSurroundingWhiteSpaceOnly) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: format error
    };
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {" \t+42\n", "42"},
        {"-1234567890123456789012345678901234567890", "-1234567890123456789012345678901234567890"},
        {"000123", "123"},
        {"", nullptr},
        {" ", nullptr},
        {"+", nullptr},
        {"1.5", nullptr},
        {"1e3", nullptr},
        {"1,000", nullptr},
        {"12 3", nullptr},
        {"0x10", nullptr},
        {"- 1", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = BigInteger::TryParse(c.text);
        // A rejected text must fail through both entries: no value from TryParse and an exception
        // from Parse.
        if (c.expected == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
            EXPECT_THROW((void)BigInteger::Parse(c.text), runtime::FormatException) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->ToString(), c.expected) << c.text;
        }
    }
}

// The quotient drops its fraction and the remainder takes the sign of the dividend, so that a
// equals (a / b) * b + a % b. For -7 and 2 that is -3 * 2 + -1 = -7.
TEST(BigInteger, ArithmeticTruncatesTowardZero) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"7", '/', "2", "3"},
        {"-7", '/', "2", "-3"},
        {"7", '/', "-2", "-3"},
        {"-7", '%', "2", "-1"},
        {"7", '%', "-2", "1"},
        {"99999999999999999999", '+', "1", "100000000000000000000"},
        {"-5", '-', "10", "-15"},
        {"123456789012345678901234567890", '*', "-1000000000000",
         "-123456789012345678901234567890000000000000"},
        {"1000000000000000000000000000000", '/', "7", "142857142857142857142857142857"},
    };
    for (const auto& c : cases) {
        const BigInteger a = B(c.a);
        const BigInteger b = B(c.b);
        // ApplyOperator treats a character other than + - * / as remainder, so a mistyped operator
        // in the table would run as %.
        const BigInteger result = ApplyOperator(a, c.op, b);
        EXPECT_EQ(result.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
    // A default-constructed BigInteger is zero, which makes it the divisor for both failure
    // checks.
    EXPECT_THROW((void)(B("5") / BigInteger()), runtime::DivideByZeroException);
    EXPECT_THROW((void)(B("5") % BigInteger()), runtime::DivideByZeroException);

    BigInteger value = 10;
    // Both operands are the same object, so the product must not overwrite digits it still has to
    // read. The chain runs 10, 100, 99, 11.
    value *= value;
    value -= 1;
    value /= 9;
    EXPECT_EQ(value, 11);
    EXPECT_EQ(-value, -11);
    EXPECT_EQ(BigInteger::Pow(10, 15).ToString(), "1000000000000000");
    EXPECT_EQ(BigInteger::Pow(-2, 3), -8);
    EXPECT_EQ(BigInteger::Pow(7, 0), 1);
    EXPECT_THROW((void)BigInteger::Pow(2, -1), runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(BigInteger::Abs(-5), 5);
    EXPECT_EQ(B("-3").Sign(), -1);
    EXPECT_EQ(BigInteger().Sign(), 0);
    EXPECT_TRUE(B("-0").IsZero());
    // With equal signs the longer negative number is the smaller one: 21 digits against 20 here.
    EXPECT_LT(B("-100000000000000000000"), B("-99999999999999999999"));
    EXPECT_GT(B("100000000000000000000"), std::numeric_limits<std::int64_t>::max());
}

TEST(BigInteger, ConversionsCheckTheirRange) {
    EXPECT_EQ(B("2147483647").ToInt32(), 2147483647);
    EXPECT_THROW((void)B("2147483648").ToInt32(), runtime::OverflowException);
    // The magnitude 2^63 fits only on the negative side of a signed 64-bit integer; the same
    // magnitude without the sign must throw.
    EXPECT_EQ(B("-9223372036854775808").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW((void)B("9223372036854775808").ToInt64(), runtime::OverflowException);
    EXPECT_EQ(B("18446744073709551615").ToUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_THROW((void)B("-1").ToUInt64(), runtime::OverflowException);

    // The Decimal limit is 2^96 - 1 on both sides, so the next line's 2^96 is the first value that
    // does not fit.
    EXPECT_EQ(B("-79228162514264337593543950335").ToDecimal(), Decimal::MinValue);
    EXPECT_THROW((void)B("79228162514264337593543950336").ToDecimal(), runtime::OverflowException);
    EXPECT_EQ(BigInteger::FromDecimal(Decimal::Parse("-2.9")), -2);
    EXPECT_EQ(BigInteger::FromDecimal(Decimal::MaxValue).ToString(), "79228162514264337593543950335");

    // The fraction is cut off toward zero; rounding down would give -3.
    EXPECT_EQ(BigInteger::FromDouble(-2.9), -2);
    EXPECT_EQ(BigInteger::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(BigInteger::FromDouble(std::ldexp(1.0, 70)).ToString(), "1180591620717411303424");
    EXPECT_THROW((void)BigInteger::FromDouble(std::numeric_limits<double>::quiet_NaN()),
                 runtime::OverflowException);
    EXPECT_THROW((void)BigInteger::FromDouble(-std::numeric_limits<double>::infinity()),
                 runtime::OverflowException);
}

// Near 2^53 neighbouring doubles are 2 apart, so 2^53 + 1 and 2^53 + 3 are ties. The first goes
// down to 2^53 and the second up to 2^53 + 4, in each case to the even significand.
TEST(BigInteger, FloatingConversionRoundsToNearestEven) {
    const BigInteger two53 = BigInteger::Pow(2, 53);
    const BigInteger two80 = BigInteger::Pow(2, 80);
    EXPECT_EQ((two53 + 1).ToDouble(), 9007199254740992.0);  // tie: to even
    EXPECT_EQ((two53 + 3).ToDouble(), 9007199254740996.0);  // tie: to even (up)
    // 2^80 + 2^27 is exactly between two doubles; one more unit far below decides upward.
    EXPECT_EQ((two80 + BigInteger::Pow(2, 27)).ToDouble(), std::ldexp(1.0, 80));
    EXPECT_EQ((two80 + BigInteger::Pow(2, 27) + 1).ToDouble(), std::ldexp(1.0, 80) + std::ldexp(1.0, 28));
    EXPECT_EQ((-two80).ToFloat(), -std::ldexp(1.0f, 80));
    // Values beyond the floating range become a signed infinity instead of throwing, unlike the
    // integer and Decimal conversions.
    EXPECT_EQ(BigInteger::Pow(10, 400).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((-BigInteger::Pow(10, 40)).ToFloat(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(B("-12345").ToDouble(), -12345.0);
}

}  // namespace
