#pragma once
// Lexical scan of an invariant number text, shared by every parser of the runtime.
// Internal to runtime/: callers use the Parse/TryParse forms of the value types.
#include "runtime/NumberStyles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::detail {

// value = (negative ? -1 : 1) × digits × 10^exponent, read exactly up to `maxDigits` significant digits.
struct ScannedNumber {
    bool negative = false;
    std::string digits;  // significant digits, no leading zeros; empty means zero; trailing zeros kept
    std::int64_t exponent = 0;
    bool droppedNonZero = false;  // a non-zero digit beyond `maxDigits` was dropped (a sticky bit)
};

// Exponents are clamped to this magnitude while reading; far beyond any representable value.
inline constexpr std::int64_t kExponentLimit = 1'000'000;

// Reads `text` under `styles`. Nothing else may follow the number (trailing garbage fails).
// Returns std::nullopt when the text is not a number of that form.
std::optional<ScannedNumber> ScanNumber(std::string_view text, NumberStyles styles, std::size_t maxDigits);

// White space of the invariant parsers: U+0020 and U+0009..U+000D.
constexpr bool IsNumberWhite(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// `text` without the white space that `styles` allows around it.
std::string_view TrimAllowedWhite(std::string_view text, NumberStyles styles) noexcept;

}  // namespace runtime::detail
