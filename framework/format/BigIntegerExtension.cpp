/*
 * Computes products and quotients of big integers exactly, by turning a decimal factor into a
 * fraction and scaling the number up by the wanted decimals before one truncating division. The
 * digits of that quotient are then split as text into an integer and a decimal part, which the
 * Ceil and Round forms read back to decide whether to add one. The Floor forms need no text and
 * divide directly. The abbreviation sits on top: it picks a unit, divides by it with one decimal,
 * and repeats on the integer part for very large amounts.
 */
#include "framework/format/BigIntegerExtension.h"

#include <array>
#include <cstdint>

#include "engine/Assert.h"

using runtime::BigInteger;
using runtime::Decimal;

namespace {

BigInteger PowerOfTen(int exponent) {
    // The exponent is a count of decimals or a decimal's scale, 0 or more in both uses; 0 gives 1.
    return BigInteger::Pow(BigInteger(10), exponent);
}

// Multiplies by 10^decimals, divides once (truncating) and splits the digits.
void ScaledQuotient(const BigInteger& number, const BigInteger& times, const BigInteger& over, int decimals,
                    std::string& integerPart, std::string& decimalPart) {
    // Scaling first carries the wanted decimals through the whole-number division: 15 × 1.25 with
    // one decimal is 150 × 125 / 100 = 187, split into "18" and "7".
    const BigInteger scaled = number * PowerOfTen(decimals < 0 ? 0 : decimals);
    // `decimals` goes on unclamped so that HandleNumberString can report a negative value; it then
    // counts as 0 there too, which matches the scaling above.
    BigIntegerExtension::HandleNumberString((scaled * times / over).ToString(), decimals, integerPart,
                                            decimalPart);
}

// Floor has no entry because the truncating division already gives it.
enum class Rounding { Ceil, HalfUp };

// The one-digit rules on the parts of a quotient truncated to one decimal.
BigInteger RoundParts(const std::string& integerPart, const std::string& decimalPart, Rounding rounding) {
    BigInteger whole = BigInteger::Parse(integerPart);
    // Trailing zeros are stripped by HandleNumberString, so a first decimal of 0 arrives as an
    // empty text. 10.04 was cut to 10.0 earlier and stays 10 even with Ceil.
    if (decimalPart.empty() || decimalPart[0] == '0') return whole;
    // Digit characters have consecutive codes, so comparing the character compares the digit: 3.3
    // gives 4 with Ceil and 3 with HalfUp.
    if (rounding == Rounding::Ceil || decimalPart[0] >= '5') whole += 1;
    return whole;
}

// number × times ÷ over, truncated to one decimal, then rounded by the rule.
BigInteger RoundedQuotient(const BigInteger& number, const BigInteger& times, const BigInteger& over,
                           Rounding rounding) {
    std::string integerPart;
    std::string decimalPart;
    ScaledQuotient(number, times, over, 1, integerPart, decimalPart);
    return RoundParts(integerPart, decimalPart, rounding);
}

struct Fraction {
    BigInteger numerator;
    BigInteger denominator;
};

// Multiplying callers use numerator over denominator; dividing callers swap the two, so both share
// ScaledQuotient.
Fraction FractionOf(const Decimal& value) {
    Fraction f;
    BigIntegerExtension::GetFraction(value, f.numerator, f.denominator);
    return f;
}

}  // namespace

BigIntegerExtension::AbbreviatedData::AbbreviatedData(std::string_view numberText, std::string unitSymbol)
    : number(BigInteger::Parse(numberText)), symbol(std::move(unitSymbol)) {}

const std::vector<BigIntegerExtension::AbbreviatedData>& BigIntegerExtension::ListAbbreviated() {
    // The list is static and const, so references to its rows stay valid after the call;
    // Abbreviated keeps one.
    static const std::vector<AbbreviatedData> list{
        {"1000", "K"}, {"1000000", "M"}, {"1000000000", "B"}, {"1000000000000", "T"}};
    return list;
}

void BigIntegerExtension::GetFraction(const Decimal& value, BigInteger& numerator, BigInteger& denominator) {
    const std::array<int32_t, 4> bits = value.GetBits();
    // Without the unsigned cast a word with its top bit set would count as negative and spoil the
    // sum.
    const auto word = [&bits](size_t i) { return BigInteger(static_cast<uint32_t>(bits[i])); };
    const BigInteger two32 = BigInteger(uint64_t{1} << 32);
    // Words 0 to 2 run from low to high, so each step shifts the higher part up by 32 bits and
    // adds the next word.
    numerator = (word(2) * two32 + word(1)) * two32 + word(0);
    // Word 3 holds the sign in bit 31 and the scale in bits 16 to 23; the other three are a plain
    // magnitude, which is why the sign is applied separately.
    const auto flags = static_cast<uint32_t>(bits[3]);
    if ((flags & 0x8000'0000u) != 0) numerator = -numerator;
    denominator = PowerOfTen(static_cast<int>((flags >> 16) & 0xFFu));
}

void BigIntegerExtension::HandleNumberString(std::string_view numberString, int decimals,
                                             std::string& integerPartString, std::string& decimalPartString) {
    if (!ENGINE_CHECK(decimals >= 0, "HandleNumberString: decimals must not be negative")) decimals = 0;
    const auto count = static_cast<size_t>(decimals);
    // With more digits than decimals, at least one digit is left for the integer part.
    if (count < numberString.size()) {
        integerPartString = std::string(numberString.substr(0, numberString.size() - count));
        decimalPartString = std::string(numberString.substr(numberString.size() - count));
    } else {
        integerPartString = "0";
        // Too few digits are padded in front to keep their place value: "45" with three decimals
        // is 0.045, so the decimal text is "045".
        decimalPartString = std::string(count - numberString.size(), '0') + std::string(numberString);
    }
    const size_t last = decimalPartString.find_last_not_of('0');
    // When nothing but zeros is found, or the text is empty, the whole text is cleared; callers
    // take an empty decimal part as "no decimals to show".
    decimalPartString.erase(last == std::string::npos ? 0 : last + 1);
}

void BigIntegerExtension::Multiply(const BigInteger& number, const Decimal& multiplier, int decimals,
                                   std::string& integerPartString, std::string& decimalPartString) {
    const Fraction f = FractionOf(multiplier);
    ScaledQuotient(number, f.numerator, f.denominator, decimals, integerPartString, decimalPartString);
}

void BigIntegerExtension::Divide(const BigInteger& number, const Decimal& divisor, int decimals,
                                 std::string& integerPartString, std::string& decimalPartString) {
    const Fraction f = FractionOf(divisor);
    // Dividing by a fraction is multiplying by its inverse: 10 ÷ 2.5 is 10 × 10 / 25 = 4. A zero
    // divisor puts 0 in the denominator and the division throws.
    ScaledQuotient(number, f.denominator, f.numerator, decimals, integerPartString, decimalPartString);
}

void BigIntegerExtension::Divide(const BigInteger& number, const BigInteger& divisor, int decimals,
                                 std::string& integerPartString, std::string& decimalPartString) {
    ScaledQuotient(number, BigInteger(1), divisor, decimals, integerPartString, decimalPartString);
}

BigInteger BigIntegerExtension::MultiplyFloor(const BigInteger& number, const Decimal& multiplier) {
    const Fraction f = FractionOf(multiplier);
    // The product comes before the division, or the fraction would be lost: 7 × 0.5 is 7 × 5 / 10
    // = 3, while 7 / 10 first would give 0.
    return number * f.numerator / f.denominator;
}

BigInteger BigIntegerExtension::MultiplyCeil(const BigInteger& number, const Decimal& multiplier) {
    const Fraction f = FractionOf(multiplier);
    return RoundedQuotient(number, f.numerator, f.denominator, Rounding::Ceil);
}

BigInteger BigIntegerExtension::MultiplyRound(const BigInteger& number, const Decimal& multiplier) {
    const Fraction f = FractionOf(multiplier);
    // One digit decides, with no earlier rounding: 3 × 0.15 = 0.45 is cut to 0.4 and gives 0.
    return RoundedQuotient(number, f.numerator, f.denominator, Rounding::HalfUp);
}

BigInteger BigIntegerExtension::DivideFloor(const BigInteger& number, const Decimal& divisor) {
    const Fraction f = FractionOf(divisor);
    return number * f.denominator / f.numerator;
}

BigInteger BigIntegerExtension::DivideCeil(const BigInteger& number, const Decimal& divisor) {
    const Fraction f = FractionOf(divisor);
    return RoundedQuotient(number, f.denominator, f.numerator, Rounding::Ceil);
}

BigInteger BigIntegerExtension::DivideRound(const BigInteger& number, const Decimal& divisor) {
    const Fraction f = FractionOf(divisor);
    // 7 ÷ 2.5 is 70 × 10 / 25 = 28, read as 2.8 and rounded to 3; DivideFloor gives 2.
    return RoundedQuotient(number, f.denominator, f.numerator, Rounding::HalfUp);
}

BigInteger BigIntegerExtension::DivideFloor(const BigInteger& number, const BigInteger& divisor) {
    return number / divisor;
}

BigInteger BigIntegerExtension::DivideCeil(const BigInteger& number, const BigInteger& divisor) {
    // A factor of 1 turns the fraction form into a plain division: 10 / 3 is 100 / 3 = 33, read as
    // 3.3 and raised to 4.
    return RoundedQuotient(number, BigInteger(1), divisor, Rounding::Ceil);
}

BigInteger BigIntegerExtension::DivideRound(const BigInteger& number, const BigInteger& divisor) {
    return RoundedQuotient(number, BigInteger(1), divisor, Rounding::HalfUp);
}

void BigIntegerExtension::AbbreviatedAnalytics(const BigInteger& number, std::string& integerPart,
                                               std::string& decimalPart, std::string& abbreviatedSymbol) {
    const std::vector<AbbreviatedData>& units = ListAbbreviated();
    // Negative numbers leave here as well, whatever their size.
    if (number < units.front().number) {
        integerPart = number.ToString();
        decimalPart.clear();
        abbreviatedSymbol.clear();
        return;
    }
    // Stays on the last unit when the loop finds no larger one, so the integer part can then reach
    // 1000 or more.
    size_t selected = units.size() - 1;
    for (size_t i = 1; i < units.size(); ++i) {
        // The first unit above the number ends the search and the one before it is taken. An equal
        // unit does not stop it, so 1000000 becomes "1" with "M", not "1000" with "K".
        if (units[i].number > number) {
            selected = i - 1;
            break;
        }
    }
    // Truncation keeps 999999 at 999.9K; rounding up would show 1000K.
    Divide(number, units[selected].number, 1, integerPart, decimalPart);
    abbreviatedSymbol = units[selected].symbol;
}

std::string BigIntegerExtension::Abbreviated(const BigInteger& number) {
    std::string integerPart;
    std::string decimalPart;
    std::string symbols;
    AbbreviatedAnalytics(number, integerPart, decimalPart, symbols);
    const BigInteger& thousand = ListAbbreviated().front().number;
    // Only above 999.9T does the integer part still reach a thousand.
    while (BigInteger::Parse(integerPart) >= thousand) {
        std::string symbol;
        // Parse builds its number before the call starts, so integerPart can be both source and
        // output. Each pass replaces the decimals too: 1.5 × 10^15 is first "1500" with "T", then
        // "1" and "5" with "K", giving "1.5KT".
        AbbreviatedAnalytics(BigInteger::Parse(integerPart), integerPart, decimalPart, symbol);
        symbols = symbol + symbols;
    }
    return decimalPart.empty() ? integerPart + symbols : integerPart + "." + decimalPart + symbols;
}
