#pragma once
// Invariant-culture number text: default texts, standard and custom patterns, and parsing.
//
// Default texts:
// - DoubleToString: the general form with at most 15 significant digits (digits correctly rounded from
//   the binary value, ties to even): no trailing zeros, no point for whole values, exponent form
//   ("1.23456789012346E+18", "2.5E-05": sign and at least two digits) when the decimal exponent is below
//   -4 or above 14. 0.1 → "0.1", 1.0 / 3 → "0.333333333333333", 100 → "100".
// - FloatToString: the shortest digits that read back to the same float (0.1f → "0.1", 1.0f / 3 →
//   "0.33333334"), exponent form when the exponent is below -4 or at least max(7, digit count)
//   (1e7f → "1E+07", 16777216f → "16777216"). Chosen over a fixed 7-digit form so that the text always
//   reads back to the same float.
// - NaN and the infinities print as "NaN", "Infinity" and "-Infinity"; a negative zero prints as "0".
//
// Patterns (FormatNumber): a letter with an optional precision of up to two digits is standard:
// - "D"/"Dn" (whole numbers only): at least n digits ("{0:D2}" of 5 → "05").
// - "F"/"Fn", "N"/"Nn": n decimals (2 when absent), "N" with "," between thousands ("N0" of 12345 →
//   "12,345").
// - "G"/"Gn": the general form with n significant digits (the default text when n is absent or 0).
// - "R" (floating only): the shortest round-trip digits in the general form.
// Anything else is custom: '0' (digit or zero), '#' (digit if significant), '.' (the first one is the
// decimal point), ',' (between integer placeholders: group thousands; directly before the point or the
// end of the integer placeholders: divide by 1000), '%' (multiply by 100 and print "%"), '…' or "…"
// literals, '\' escapes, other characters copied ("0.#######", "00", "0.0", "#,##0.##", "x0.#").
// Sections (';') and exponents in custom patterns are not supported. Fixed, grouped and custom texts
// round half away from zero on the value's significant digits (15 for a double, 7 for a float, every
// digit of whole numbers and decimals), like the classic runtime: 2.675 with "0.00" → "2.68". A value
// that rounds to zero prints without sign. An invalid standard specifier throws FormatException.
//
// Parsing (Try* return std::nullopt, Parse* throw FormatException for a malformed text and
// OverflowException for a whole number out of range): see NumberStyles.h for the accepted forms. Floating
// parsers also read "NaN", "Infinity", "+Infinity" and "-Infinity", round correctly to nearest, give
// ±infinity beyond the range and ±0 below it.
//
// Pure functions, safe to call from any thread.
#include "runtime/NumberStyles.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class BigInteger;
class Decimal;

std::string DoubleToString(double value);
std::string FloatToString(float value);

std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(std::int64_t value, std::string_view pattern);
std::string FormatNumber(std::uint64_t value, std::string_view pattern);
std::string FormatNumber(const Decimal& value, std::string_view pattern);
// Whole-number patterns as for 64-bit integers.
std::string FormatNumber(const BigInteger& value, std::string_view pattern);
// Narrower whole numbers format as 64-bit ones.
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> &&
         !std::same_as<T, std::uint64_t>) std::string FormatNumber(T value, std::string_view pattern) {
    if constexpr (std::signed_integral<T>) {
        return FormatNumber(static_cast<std::int64_t>(value), pattern);
    } else {
        return FormatNumber(static_cast<std::uint64_t>(value), pattern);
    }
}

std::optional<double> TryParseDouble(std::string_view text,
                                     NumberStyles styles = NumberStyles::FloatWithThousands) noexcept;
std::optional<float> TryParseFloat(std::string_view text,
                                   NumberStyles styles = NumberStyles::FloatWithThousands) noexcept;
double ParseDouble(std::string_view text, NumberStyles styles = NumberStyles::FloatWithThousands);
float ParseFloat(std::string_view text, NumberStyles styles = NumberStyles::FloatWithThousands);

// Whole numbers of any standard integer type; a fraction, if the styles allow a point, must be zeros.
template <std::integral T>
requires(!std::same_as<T, bool>) std::optional<T> TryParseInteger(std::string_view text,
                                                                  NumberStyles styles = NumberStyles::Integer)
noexcept;
template <std::integral T>
requires(!std::same_as<T, bool>) T
    ParseInteger(std::string_view text, NumberStyles styles = NumberStyles::Integer);

}  // namespace runtime
