#pragma once
// BigIntegerExtension: arithmetic of item amounts held as big integers — products and quotients by an
// exact decimal factor or by another big integer, truncated to a number of decimals and rounded by the
// one-digit rules — and the short form of large amounts ("1.5K", "2.5B", "1KT").
//
// Decimals enter as exact fractions (numerator = the signed 96-bit magnitude, denominator = 10^scale,
// not reduced). Every division truncates toward zero. The rounding forms look only at the first decimal
// digit of the quotient truncated to one decimal: Floor drops it, Ceil adds one when it is not 0, Round
// adds one when it is 5 to 9. Amounts are 0 or more and factors greater than 0; a zero divisor throws
// runtime::DivideByZeroException.
//
// Pure functions, safe from any thread (the unit table is built once, on first use, and only read).
#include <string>
#include <string_view>
#include <vector>

#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

class BigIntegerExtension final {
public:
    // One row of the unit table: the value of one unit and its letter.
    class AbbreviatedData {
    public:
        AbbreviatedData() = default;
        // Throws runtime::FormatException when `numberText` is not a whole number.
        AbbreviatedData(std::string_view numberText, std::string unitSymbol);

        runtime::BigInteger number;
        std::string symbol;
    };

    BigIntegerExtension() = delete;

    // 1000 "K", 10^6 "M", 10^9 "B", 10^12 "T", ascending (the lookup relies on the order).
    static const std::vector<AbbreviatedData>& ListAbbreviated();

    // 1.25 → 125 / 100, -0.1 → -1 / 10.
    static void GetFraction(const runtime::Decimal& value, runtime::BigInteger& numerator,
                            runtime::BigInteger& denominator);

    // Splits the digits of a number scaled by 10^decimals into the integer part and the decimal digits,
    // the latter without trailing zeros ("12345", 2 → "123", "45"; "5", 3 → "0", "005"; "1200", 2 → "12",
    // ""). A negative `decimals` is misuse and counts as 0.
    static void HandleNumberString(std::string_view numberString, int decimals,
                                   std::string& integerPartString, std::string& decimalPartString);

    // number × multiplier / ÷ divisor truncated to `decimals` decimals, as the two texts above.
    static void Multiply(const runtime::BigInteger& number, const runtime::Decimal& multiplier, int decimals,
                         std::string& integerPartString, std::string& decimalPartString);
    static void Divide(const runtime::BigInteger& number, const runtime::Decimal& divisor, int decimals,
                       std::string& integerPartString, std::string& decimalPartString);
    static void Divide(const runtime::BigInteger& number, const runtime::BigInteger& divisor, int decimals,
                       std::string& integerPartString, std::string& decimalPartString);

    static runtime::BigInteger MultiplyFloor(const runtime::BigInteger& number,
                                             const runtime::Decimal& multiplier);
    static runtime::BigInteger MultiplyCeil(const runtime::BigInteger& number,
                                            const runtime::Decimal& multiplier);
    static runtime::BigInteger MultiplyRound(const runtime::BigInteger& number,
                                             const runtime::Decimal& multiplier);
    static runtime::BigInteger DivideFloor(const runtime::BigInteger& number,
                                           const runtime::Decimal& divisor);
    static runtime::BigInteger DivideCeil(const runtime::BigInteger& number, const runtime::Decimal& divisor);
    static runtime::BigInteger DivideRound(const runtime::BigInteger& number,
                                           const runtime::Decimal& divisor);
    static runtime::BigInteger DivideFloor(const runtime::BigInteger& number,
                                           const runtime::BigInteger& divisor);
    static runtime::BigInteger DivideCeil(const runtime::BigInteger& number,
                                          const runtime::BigInteger& divisor);
    static runtime::BigInteger DivideRound(const runtime::BigInteger& number,
                                           const runtime::BigInteger& divisor);

    // One shortening pass: below 1000 the plain digits with no decimal and no symbol; otherwise the
    // number divided by the largest unit not above it (T beyond), with at most one decimal digit,
    // truncated and left out when 0 (12399 → "12", "3", "K").
    static void AbbreviatedAnalytics(const runtime::BigInteger& number, std::string& integerPart,
                                     std::string& decimalPart, std::string& abbreviatedSymbol);
    // The short text: passes repeat on the integer part while it is 1000 or more, their letters put in
    // front ("1.5KT" for 1.5 × 10^15). Negative numbers are written as their plain digits.
    static std::string Abbreviated(const runtime::BigInteger& number);
};
