#pragma once
// Decimal digit buffer and the invariant number-text layouts built from it (general, fixed, grouped and
// custom patterns). Internal to runtime/: callers use runtime/NumberFormat.h and the value types.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::detail {

// value = (negative ? -1 : 1) × 0.d1d2d3… × 10^scale. `digits` has no leading zeros; empty means zero.
struct NumberBuffer {
    std::string digits;
    int scale = 0;
    bool negative = false;

    bool IsZero() const noexcept { return digits.empty(); }
};

// Buffers of the value types. Floating values must be finite.
NumberBuffer IntegerDigits(std::uint64_t magnitude, bool negative);
// Correctly rounded to `precision` significant digits (1..17 for double, 1..9 for float).
NumberBuffer FloatingDigits(double value, int precision);
NumberBuffer FloatingDigits(float value, int precision);
// The shortest digits that read back to the same value.
NumberBuffer ShortestDigits(double value);
NumberBuffer ShortestDigits(float value);

void StripTrailingZeros(NumberBuffer& number) noexcept;
// Keeps the first `count` digits, rounding half away from zero on the digits dropped. A count of 0 or
// below keeps no digit (the value may round up to one unit of the next place, or to zero).
void RoundHalfAwayFromZero(NumberBuffer& number, int count);

// General layout: at most `maxDigits` significant digits (already rounded by the caller), scientific
// notation ("1.5E+20", "2.5E-05": sign and at least two exponent digits) when the decimal exponent is
// below -4 or at least `maxDigits`, unless `suppressScientific`. A zero prints "0" without sign.
std::string FormatGeneral(const NumberBuffer& number, int maxDigits, bool suppressScientific = false);
// Fixed layout with exactly `decimals` fraction digits, optionally "," between thousands. Rounds half
// away from zero; a value that rounds to zero prints without sign.
std::string FormatFixed(NumberBuffer number, int decimals, bool grouping);
// At least `minDigits` integer digits; the number must be whole.
std::string FormatWholeDigits(const NumberBuffer& number, int minDigits);
// A custom pattern of '0', '#', '.', ',', '%', quoted literals ('…' or "…"), '\' escapes and other
// literal characters; one section. Rounds half away from zero. Throws FormatException for ';' sections.
std::string FormatCustom(NumberBuffer number, std::string_view pattern);

// A standard specifier: one letter and an optional precision of one or two digits ("N0", "F2", "G").
struct StandardFormat {
    char letter = 'G';   // upper case
    int precision = -1;  // -1 when absent
};
// The standard specifier of `pattern`, or std::nullopt when it is a custom pattern. An empty pattern is
// "G" without precision.
std::optional<StandardFormat> ParseStandardFormat(std::string_view pattern) noexcept;

}  // namespace runtime::detail
