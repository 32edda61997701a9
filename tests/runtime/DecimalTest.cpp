/*
 * Checks the decimal type mostly through its printed text, so the scale, shown by trailing zeros,
 * is tested together with the value. Most tests loop over a table and stream the input into the
 * failure message, so a failing row can be found. Operands are usually built by parsing, which
 * means a parsing fault can show up as failures in the arithmetic, rounding and conversion tests
 * as well. Failures are told apart by exception type, and no state passes from one test to the
 * next.
 */
#include "runtime/Decimal.h"

#include "runtime/Exceptions.h"

#include "tests/runtime/ApplyOperator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>

namespace {

using runtime::Decimal;
using runtime::NumberStyles;

// Throws on malformed text, so a typo in a table ends the test with an exception instead of
// supplying a wrong operand. The scale of the text is kept: "1.5" and "1.50" give equal values
// that print differently.
Decimal D(const char* text) {
    return Decimal::Parse(text, NumberStyles::Float | NumberStyles::AllowThousands);
}

struct ParseCase {
    const char* text;
    NumberStyles styles;
    const char* expected;  // nullptr: not a number of that form
};

// Zero drops its sign but keeps its scale, so "-0.00" prints as "0.00". An exponent shifts the
// scale: "1.50e1" is 150 with scale 2, lowered to 1, hence "15.0". The scale does not go below 0,
// so "1e3" is written out as 1000. In "7922816251426433759354395033.54" the digits need more than
// 96 bits, so the last place is rounded off and ".5" remains.
TEST(Decimal, ParseKeepsScaleAndFollowsStyles) {
    constexpr NumberStyles kStrict = NumberStyles::AllowLeadingSign | NumberStyles::AllowDecimalPoint;
    const ParseCase cases[] = {
        {"1.50", NumberStyles::Number, "1.50"},
        {"-12.5", kStrict, "-12.5"},
        {"-0", NumberStyles::Number, "0"},
        {"-0.00", NumberStyles::Number, "0.00"},
        {"  +7  ", NumberStyles::Number, "7"},
        {"1,000.25", NumberStyles::Number, "1000.25"},
        {".5", NumberStyles::Number, "0.5"},
        {"5.", NumberStyles::Number, "5"},
        {"007.10", NumberStyles::Number, "7.10"},
        {"1e3", NumberStyles::Float, "1000"},
        {"1.50e1", NumberStyles::Float, "15.0"},
        {"2.5E-3", NumberStyles::Float, "0.0025"},
        // The strict form of saved decimals: no white space, exponent or grouping.
        {"1e3", kStrict, nullptr},
        {" 5", kStrict, nullptr},
        {"1,000", kStrict, nullptr},
        {"", NumberStyles::Number, nullptr},
        {".", NumberStyles::Number, nullptr},
        {"-", NumberStyles::Number, nullptr},
        {"1.2.3", NumberStyles::Number, nullptr},
        {"12abc", NumberStyles::Number, nullptr},
        {"- 5", NumberStyles::Number, nullptr},
        {",5", NumberStyles::Number, nullptr},
        {"1e", NumberStyles::Float, nullptr},
        {"1.5", NumberStyles::Integer, nullptr},
        // Beyond 28 places the digits round half to even; the scale stops at 28.
        {"0.00000000000000000000000000015", NumberStyles::Number, "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", NumberStyles::Number, "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250001", NumberStyles::Number, "0.0000000000000000000000000003"},
        {"1e-40", NumberStyles::Float, "0.0000000000000000000000000000"},
        {"79228162514264337593543950335", NumberStyles::Number, "79228162514264337593543950335"},
        {"18446744073709551616", NumberStyles::Number, "18446744073709551616"},
        {"-500000000000000000.07", NumberStyles::Number, "-500000000000000000.07"},
        {"7922816251426433759354395033.54", NumberStyles::Number, "7922816251426433759354395033.5"},
        {"0e999999", NumberStyles::Float, "0"},
    };
    for (const auto& c : cases) {
        // The same text goes through both entry points, so the optional and the throwing form must
        // agree on what is a number.
        const auto parsed = Decimal::TryParse(c.text, c.styles);
        if (c.expected == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
            EXPECT_THROW((void)Decimal::Parse(c.text, c.styles), runtime::FormatException) << c.text;
        } else {
            // Must be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->ToString(), c.expected) << c.text;
        }
    }
}

// Text that is well formed but out of range throws OverflowException, not FormatException, while
// TryParse reports both as empty. The largest magnitude is 2^96 - 1, which ends in 335. With ".5"
// appended it is a tie, and 335 is odd, so rounding to even goes up to 336 and no longer fits.
TEST(Decimal, ParseOverflowIsItsOwnError) {
    for (const char* text : {"79228162514264337593543950336", "-79228162514264337593543950335.5", "1e29"}) {
        EXPECT_THROW((void)Decimal::Parse(text, NumberStyles::Float), runtime::OverflowException) << text;
        EXPECT_FALSE(Decimal::TryParse(text, NumberStyles::Float).has_value()) << text;
    }
}

// The operator is held as a character so that one table and one loop can cover all five operators.
// The expected text includes the scale, so "3.0" in place of "3.00" would fail.
struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;
};

TEST(Decimal, ArithmeticIsExactThenRoundsHalfToEven) {
    // Sums take the larger scale (1.5 + 1.50 = 3.00) and products add the scales (2.50 * 4 =
    // 10.00). An exact quotient keeps zeros the dividend already had, as in 3.00 / 1, but gains no
    // needless ones: 10 / 4 is 2.5. A remainder takes the sign of the dividend, so -7 % 2 is -1
    // and 7 % -2 is 1. For 10 % 0.3, 33 whole steps make 9.9 and leave 0.1.
    const ArithmeticCase cases[] = {
        {"1.5", '+', "1.50", "3.00"},
        {"0.1", '+', "0.2", "0.3"},
        {"-5", '+', "5.00", "0.00"},
        {"1", '-', "0.001", "0.999"},
        {"1.1", '*', "1.1", "1.21"},
        {"2.50", '*', "4", "10.00"},
        {"-3", '*', "0.5", "-1.5"},
        // Products beyond 28 places or 96 bits keep the digits that fit, half to even.
        {"0.0000000000000000000000000001", '*', "0.5", "0.0000000000000000000000000000"},
        {"0.0000000000000000000000000003", '*', "0.5", "0.0000000000000000000000000002"},
        {"79228162514264337593543950335", '*', "0.1", "7922816251426433759354395033.5"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"1", '/', "4", "0.25"},
        {"3.00", '/', "1", "3.00"},
        {"10", '/', "4", "2.5"},
        {"100", '/', "0.01", "10000"},
        {"-7", '/', "2", "-3.5"},
        {"0.000", '/', "2", "0.000"},
        {"79228162514264337593543950335", '/', "79228162514264337593543950335", "1"},
        {"5.5", '%', "2", "1.5"},
        {"-7", '%', "2", "-1"},
        {"7", '%', "-2", "1"},
        {"10", '%', "0.3", "0.1"},
        {"6", '%', "2.0", "0.0"},
    };
    for (const auto& c : cases) {
        const Decimal a = D(c.a);
        const Decimal b = D(c.b);
        const Decimal result = ApplyOperator(a, c.op, b);
        EXPECT_EQ(result.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(Decimal, ArithmeticFailures) {
    EXPECT_THROW((void)(Decimal::MaxValue + Decimal(1)), runtime::OverflowException);
    EXPECT_THROW((void)(Decimal::MaxValue + D("0.5")), runtime::OverflowException);  // rounds up past the top
    // The exact sum ends in 335.49 and has too many digits for 96 bits, so the fraction is rounded
    // away downwards and the result still fits.
    EXPECT_NO_THROW((void)(Decimal::MaxValue + D("0.49")));
    EXPECT_THROW((void)(Decimal::MinValue - Decimal(1)), runtime::OverflowException);
    EXPECT_THROW((void)(Decimal::MaxValue * Decimal(2)), runtime::OverflowException);
    // The division has to succeed here: 1 / 10^-28 is 10^28, below the limit of about 7.9 * 10^28.
    // Only the multiplication by 10 goes past it.
    EXPECT_THROW((void)(Decimal(1) / D("0.0000000000000000000000000001") * Decimal(10)),
                 runtime::OverflowException);
    EXPECT_THROW((void)(Decimal(1) / Decimal(0)), runtime::DivideByZeroException);
    // A zero that carries a scale is still a zero divisor.
    EXPECT_THROW((void)(Decimal(1) % D("0.00")), runtime::DivideByZeroException);
    // Both kinds are arithmetic errors to a caller that does not tell them apart.
    EXPECT_THROW((void)(Decimal(1) / Decimal(0)), runtime::ArithmeticException);
}

// Values that compare equal must hash equal, or an unordered_set would hold the same number twice.
// The hash therefore cannot depend on the stored scale.
TEST(Decimal, EqualityOrderAndHashIgnoreTrailingZeros) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_LT(D("0.0000000000000000000000000001"), D("0.001"));
    // Bringing MaxValue to one decimal place would need ten times its magnitude, more than 96 bits
    // hold, so the comparison must cope with operands that cannot be aligned within that width.
    EXPECT_GT(Decimal::MaxValue, D("7922816251426433759354395033.5"));
    EXPECT_EQ(D("1.5").Hash(), D("1.500").Hash());
    EXPECT_EQ(Decimal(0).Hash(), D("0.00").Hash());
    // The three spellings of 2 collapse into one element and -2 is the second.
    const std::unordered_set<Decimal> set = {D("2.0"), D("2"), D("2.000"), D("-2")};
    EXPECT_EQ(set.size(), 2u);
}

// One input with its result under both midpoint rules. The two columns differ only where the
// dropped part is exactly half and the digit before it is even.
struct RoundCase {
    const char* value;
    int decimals;
    const char* toEven;
    const char* awayFromZero;
};

TEST(Decimal, RoundingHelpers) {
    // 1.235 becomes 1.24 under both rules because 3 is odd, while 1.245 splits into 1.24 and 1.25.
    // Asking for more places than the value has does not pad it: 1.50 to 3 places stays "1.50". A
    // negative value that rounds to zero loses its sign.
    const RoundCase rounds[] = {
        {"2.5", 0, "2", "3"},          {"3.5", 0, "4", "4"},         {"-2.5", 0, "-2", "-3"},
        {"1.2345", 2, "1.23", "1.23"}, {"1.235", 2, "1.24", "1.24"}, {"1.245", 2, "1.24", "1.25"},
        {"1.50", 3, "1.50", "1.50"},   {"-0.4", 0, "0", "0"},
    };
    for (const auto& c : rounds) {
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals).ToString(), c.toEven) << c.value;
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, runtime::MidpointRounding::AwayFromZero).ToString(),
                  c.awayFromZero)
            << c.value;
    }
    struct Whole {
        const char* value;
        const char* truncated;
        const char* floor;
        const char* ceiling;
    };
    // Truncate and Floor part only for negative values with a fraction: -2.7 gives -2 and -3.
    // Results have scale 0, so 5.00 prints as "5", and -0.5 gives an unsigned zero from Truncate
    // and Ceiling.
    const Whole wholes[] = {{"2.7", "2", "2", "3"},
                            {"-2.7", "-2", "-3", "-2"},
                            {"5.00", "5", "5", "5"},
                            {"-0.5", "0", "-1", "0"}};
    for (const auto& c : wholes) {
        EXPECT_EQ(Decimal::Truncate(D(c.value)).ToString(), c.truncated) << c.value;
        EXPECT_EQ(Decimal::Floor(D(c.value)).ToString(), c.floor) << c.value;
        EXPECT_EQ(Decimal::Ceiling(D(c.value)).ToString(), c.ceiling) << c.value;
    }
    // The limit of 28 places is checked on the argument itself, although 1.5 would need no
    // rounding at all.
    EXPECT_THROW((void)Decimal::Round(D("1.5"), 29), runtime::ArgumentOutOfRangeException);
}

TEST(Decimal, ConversionsFromFloatingRoundToTheirSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // A double is cut to 15 significant digits first: 1234567890123456789 becomes 123456789012346
    // followed by four zeros. The 28-place limit comes on top of that, so 1.5e-28 is a tie that
    // goes to the even 2, and 1e-29 vanishes. That zero prints as "0", unlike the parsed "1e-40",
    // which keeps 28 places.
    const Case doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.5, "2.5"},
        {-100.0, "-100"},
        {1234567890123456789.0, "1234567890123460000"},
        {1e-29, "0"},
        {1.5e-28, "0.0000000000000000000000000002"},
        {0.0, "0"},
    };
    for (const auto& c : doubles) EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.expected) << c.value;
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromFloat(1.0f / 3.0f).ToString(), "0.3333333");
    // A float cannot hold 16777217, so the literal is already 16777216. Rounding that to seven
    // significant digits gives 1677722 and a trailing zero.
    EXPECT_EQ(Decimal::FromFloat(16777217.0f).ToString(), "16777220");
    // NaN and infinity are reported as overflow too, the same as 8e28, which is just above the
    // largest decimal.
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 8e28}) {
        EXPECT_THROW((void)Decimal::FromDouble(bad), runtime::OverflowException) << bad;
    }
}

TEST(Decimal, ConversionsToOtherKinds) {
    // The fraction is dropped towards zero before the range is checked. That is why 2147483647.99
    // and -2147483648.5 still fit an int32, and -0.9 converts to an unsigned 0 while -1 is
    // refused.
    EXPECT_EQ(D("-2.9").ToInt32(), -2);
    EXPECT_EQ(D("2147483647.99").ToInt32(), 2147483647);
    EXPECT_EQ(D("-2147483648.5").ToInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_THROW((void)D("2147483648").ToInt32(), runtime::OverflowException);
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW((void)D("9223372036854775808").ToInt64(), runtime::OverflowException);
    EXPECT_EQ(D("-0.9").ToUInt64(), 0u);
    EXPECT_THROW((void)D("-1").ToUInt64(), runtime::OverflowException);
    EXPECT_EQ(D("18446744073709551615").ToUInt64(), std::numeric_limits<std::uint64_t>::max());
    // The lowest int64 has no positive counterpart in its own type, so its magnitude of 2^63
    // cannot be reached by plain signed negation.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    // Compared exactly, with no tolerance: the conversion must give the same double as the literal
    // 0.1, so an error in the last bit fails.
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-2.5").ToDouble(), -2.5);
    EXPECT_EQ(D("0.1").ToFloat(), 0.1f);
    EXPECT_EQ(Decimal::MaxValue.ToDouble(), 79228162514264337593543950335.0);
}

// Elements 0 to 2 hold the 96-bit integer, lowest 32 bits first. Element 3 holds the scale from
// bit 16 up and the sign in bit 31. For -1.25 that is 125, scale 2 and the sign bit, hence
// 0x80020000.
TEST(Decimal, BitsRoundTripAndAreValidated) {
    const auto bits = D("-1.25").GetBits();
    EXPECT_EQ(bits[0], 125);
    EXPECT_EQ(bits[1], 0);
    EXPECT_EQ(bits[2], 0);
    EXPECT_EQ(static_cast<std::uint32_t>(bits[3]), 0x8002'0000u);
    EXPECT_EQ(Decimal::FromBits(bits).ToString(), "-1.25");

    const auto maxBits = Decimal::MaxValue.GetBits();
    // The elements are signed, so 32 set bits read as -1.
    EXPECT_EQ(maxBits[0], -1);
    EXPECT_EQ(maxBits[1], -1);
    EXPECT_EQ(maxBits[2], -1);
    EXPECT_EQ(maxBits[3], 0);
    EXPECT_EQ(Decimal(0x1234u, 0x5u, 0x1u, false, 3).GetBits()[1], 5);

    // A scale of 29 is over the limit of 28. The next line sets bit 0 of the flags, which belongs
    // to neither scale nor sign and so must be zero.
    EXPECT_THROW((void)Decimal::FromBits({1, 0, 0, 29 << 16}), runtime::ArgumentException);
    EXPECT_THROW((void)Decimal::FromBits({1, 0, 0, 1}), runtime::ArgumentException);
    EXPECT_THROW((void)Decimal(1u, 0u, 0u, false, 29), runtime::ArgumentOutOfRangeException);
    // A negative zero from bits is stored as zero.
    EXPECT_FALSE(Decimal::FromBits({0, 0, 0, static_cast<std::int32_t>(0x8001'0000u)}).IsNegative());
}

}  // namespace
