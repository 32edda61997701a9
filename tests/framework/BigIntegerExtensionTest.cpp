// Amount arithmetic by exact decimal factors and the short form of large amounts.
#include <gtest/gtest.h>

#include <string>

#include "framework/format/BigIntegerExtension.h"
#include "runtime/Exceptions.h"

namespace {

using runtime::BigInteger;
using runtime::Decimal;

// Takes the amount as text because many values used below, such as 100000000000000000000001, do
// not fit into a 64-bit integer literal.
BigInteger Big(const char* text) {
    return BigInteger::Parse(text);
}
// Parsing from text keeps the scale as written: "0.5" is exactly 5/10 and "-2.50" still has two
// decimals, which a double literal could not carry.
Decimal Dec(const char* text) {
    return Decimal::Parse(text);
}

// GetFraction returns the unscaled digits over a power of ten with as many zeros as the text has
// decimals. For "1.25" that is 125/100, not 5/4, and "-2.50" keeps its trailing zero and gives
// -250/100. The sign stays on the numerator, and a whole number gets the denominator 1.
TEST(BigIntegerExtensionTest, FractionsAreExactAndNotReduced) {
    struct Case {
        const char* value;
        const char* numerator;
        const char* denominator;
    };
    // The last two rows are the wide ends: a 29-digit whole number with no decimals, and a 1 in
    // the 28th decimal, whose denominator is 1 followed by 28 zeros.
    for (const Case& c :
         {Case{"1.25", "125", "100"}, Case{"0.1", "1", "10"}, Case{"-2.50", "-250", "100"},
          Case{"7", "7", "1"}, Case{"79228162514264337593543950335", "79228162514264337593543950335", "1"},
          Case{"0.0000000000000000000000000001", "1", "10000000000000000000000000000"}}) {
        BigInteger n;
        BigInteger d;
        BigIntegerExtension::GetFraction(Dec(c.value), n, d);
        EXPECT_EQ(n, Big(c.numerator)) << c.value;
        EXPECT_EQ(d, Big(c.denominator)) << c.value;
    }
}

// HandleNumberString sets the decimal point by counting digits from the right. "12345" with 2
// decimals gives "123" and "45". Too few digits are filled up with zeros, so "5" with 3 decimals
// is 0.005 and gives "0" and "005". Trailing zeros of the decimal part are dropped, which leaves
// it empty for "1200" with 2 decimals, and the integer part is "0" rather than empty.
TEST(BigIntegerExtensionTest, NumberTextsSplitAtTheScale) {
    struct Case {
        const char* digits;
        int decimals;
        const char* integerPart;
        const char* decimalPart;
    };
    for (const Case& c : {Case{"12345", 2, "123", "45"}, Case{"1200", 2, "12", ""}, Case{"5", 3, "0", "005"},
                          Case{"50", 3, "0", "05"}, Case{"123", 3, "0", "123"}, Case{"7", 0, "7", ""},
                          Case{"0", 1, "0", ""}}) {
        std::string i;
        std::string d;
        BigIntegerExtension::HandleNumberString(c.digits, c.decimals, i, d);
        EXPECT_EQ(i, c.integerPart) << c.digits << " / " << c.decimals;
        EXPECT_EQ(d, c.decimalPart) << c.digits << " / " << c.decimals;
    }
    std::string i;
    std::string d;
    // 10 x 1.205 is 12.050 at three decimals, and the trailing zero goes, leaving "05". The zero
    // in front must stay, since "5" would read as 12.5.
    BigIntegerExtension::Multiply(Big("10"), Dec("1.205"), 3, i, d);
    EXPECT_EQ(i + "|" + d, "12|05");
    BigIntegerExtension::Divide(Big("1"), Big("3"), 4, i, d);
    EXPECT_EQ(i + "|" + d, "0|3333") << "truncated, never rounded";
}

// The Div and Big entries call the same three method names. The type of the divisor, Decimal or
// BigInteger, picks the overload, so each needs its own entry.
enum class Op { MulFloor, MulCeil, MulRound, DivFloor, DivCeil, DivRound, BigFloor, BigCeil, BigRound };

// The factor stays text because the operation decides whether it is parsed as a Decimal or as a
// BigInteger.
struct RoundCase {
    Op op;
    const char* number;
    const char* factor;
    const char* result;
};

class RoundingTest : public ::testing::TestWithParam<RoundCase> {};

// Rounding looks at one digit after the point and ignores the rest. 10 x 1.205 is 12.05, whose
// first decimal is 0, so even MultiplyCeil gives 12, while 10 x 1.21 is 12.1 and gives 13. The
// Round methods go up from a first decimal of 5: 12.5 becomes 13 and 12.4 becomes 12.
TEST_P(RoundingTest, LooksOnlyAtTheFirstTruncatedDecimal) {
    const RoundCase& c = GetParam();
    const BigInteger n = Big(c.number);
    BigInteger r;
    // There is no default branch, so a new Op needs a case here, or r keeps its initial value and
    // the comparison says nothing about the new operation.
    switch (c.op) {
        case Op::MulFloor:
            r = BigIntegerExtension::MultiplyFloor(n, Dec(c.factor));
            break;
        case Op::MulCeil:
            r = BigIntegerExtension::MultiplyCeil(n, Dec(c.factor));
            break;
        case Op::MulRound:
            r = BigIntegerExtension::MultiplyRound(n, Dec(c.factor));
            break;
        case Op::DivFloor:
            r = BigIntegerExtension::DivideFloor(n, Dec(c.factor));
            break;
        case Op::DivCeil:
            r = BigIntegerExtension::DivideCeil(n, Dec(c.factor));
            break;
        case Op::DivRound:
            r = BigIntegerExtension::DivideRound(n, Dec(c.factor));
            break;
        case Op::BigFloor:
            r = BigIntegerExtension::DivideFloor(n, Big(c.factor));
            break;
        case Op::BigCeil:
            r = BigIntegerExtension::DivideCeil(n, Big(c.factor));
            break;
        case Op::BigRound:
            r = BigIntegerExtension::DivideRound(n, Big(c.factor));
            break;
    }
    EXPECT_EQ(r.ToString(), c.result) << c.number << " and " << c.factor;
}

// Division follows the same digit rule: 10 / 0.3 is 33.3..., so DivCeil gives 34, and 7 / 3 is
// 2.3..., so BigRound gives 2. An exact quotient such as 6 / 3 is not raised by the ceiling. The
// two long rows would lose their low digits in floating point.
INSTANTIATE_TEST_SUITE_P(
    Rules, RoundingTest,
    ::testing::Values(RoundCase{Op::MulRound, "10", "1.25", "13"},
                      RoundCase{Op::MulRound, "10", "1.24", "12"}, RoundCase{Op::MulRound, "10", "1.2", "12"},
                      RoundCase{Op::MulRound, "1", "0.3", "0"}, RoundCase{Op::MulRound, "1", "0.5", "1"},
                      RoundCase{Op::MulCeil, "10", "1.205", "12"}, RoundCase{Op::MulCeil, "10", "1.21", "13"},
                      RoundCase{Op::MulCeil, "10", "1.2", "12"}, RoundCase{Op::MulFloor, "7", "0.5", "3"},
                      RoundCase{Op::MulFloor, "10", "1.299", "12"}, RoundCase{Op::DivFloor, "7", "2.0", "3"},
                      RoundCase{Op::DivCeil, "7", "2.0", "4"}, RoundCase{Op::DivRound, "7", "2.0", "4"},
                      RoundCase{Op::DivRound, "10", "3", "3"}, RoundCase{Op::DivCeil, "10", "0.3", "34"},
                      RoundCase{Op::BigFloor, "7", "2", "3"}, RoundCase{Op::BigCeil, "7", "2", "4"},
                      RoundCase{Op::BigRound, "7", "2", "4"}, RoundCase{Op::BigRound, "7", "3", "2"},
                      RoundCase{Op::BigCeil, "6", "3", "2"},
                      RoundCase{Op::BigCeil, "100000000000000000000001", "10", "10000000000000000000001"},
                      RoundCase{Op::MulRound, "123456789012345678901234567890", "1.5",
                                "185185183518518518351851851835"}));

// A Decimal zero is recognised whatever its scale, so "0.00" throws just as "0" does, and the
// BigInteger overload throws the same exception type.
TEST(BigIntegerExtensionTest, ZeroDivisorsThrowDivideByZero) {
    EXPECT_THROW((void)BigIntegerExtension::DivideFloor(Big("5"), Dec("0")), runtime::DivideByZeroException);
    EXPECT_THROW((void)BigIntegerExtension::DivideRound(Big("5"), Dec("0.00")),
                 runtime::DivideByZeroException);
    EXPECT_THROW((void)BigIntegerExtension::DivideCeil(Big("5"), Big("0")), runtime::DivideByZeroException);
}

struct ShortCase {
    const char* number;
    const char* text;
};

class AbbreviatedTest : public ::testing::TestWithParam<ShortCase> {};

// Digits past the first decimal are cut, so 1050 is "1K" and 999999 stays "999.9K" instead of
// becoming "1M". Past 999.9T the amount is counted in T and shortened again: 1500000000000000 is
// 1500T, hence "1.5KT", and 1 followed by 27 zeros is "1KTT". The negative row comes back as plain
// digits.
TEST_P(AbbreviatedTest, TruncatesToOneDigitAndStacksUnitsBeyondT) {
    EXPECT_EQ(BigIntegerExtension::Abbreviated(Big(GetParam().number)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AbbreviatedTest,
    ::testing::Values(ShortCase{"0", "0"}, ShortCase{"999", "999"}, ShortCase{"1000", "1K"},
                      ShortCase{"1050", "1K"}, ShortCase{"1100", "1.1K"}, ShortCase{"1500", "1.5K"},
                      ShortCase{"12399", "12.3K"}, ShortCase{"999999", "999.9K"}, ShortCase{"1000000", "1M"},
                      ShortCase{"1234567", "1.2M"}, ShortCase{"2500000000", "2.5B"},
                      ShortCase{"999999999999", "999.9B"}, ShortCase{"1000000000000", "1T"},
                      ShortCase{"999999999999999", "999.9T"}, ShortCase{"1000000000000000", "1KT"},
                      ShortCase{"1500000000000000", "1.5KT"}, ShortCase{"5000000000000000", "5KT"},
                      ShortCase{"1234567000000000000", "1.2MT"},
                      ShortCase{"1000000000000000000000000", "1TT"},
                      ShortCase{"1000000000000000000000000000", "1KTT"}, ShortCase{"-5000", "-5000"}));

// AbbreviatedAnalytics stops after one unit, so the integer part can pass 999: 1500000000000000
// gives "1500" and "T" where Abbreviated would go on to "1.5KT".
TEST(BigIntegerExtensionTest, OnePassGivesTheParts) {
    std::string i;
    std::string d;
    std::string s;
    BigIntegerExtension::AbbreviatedAnalytics(Big("12399"), i, d, s);
    EXPECT_EQ(i + "|" + d + "|" + s, "12|3|K");
    // The three strings still hold 12, 3 and K from the call before, so this also shows that
    // unused parts are emptied.
    BigIntegerExtension::AbbreviatedAnalytics(Big("999"), i, d, s);
    EXPECT_EQ(i + "|" + d + "|" + s, "999||");
    BigIntegerExtension::AbbreviatedAnalytics(Big("1500000000000000"), i, d, s);
    EXPECT_EQ(i + "|" + d + "|" + s, "1500||T");
}

}  // namespace
