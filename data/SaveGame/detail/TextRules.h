#pragma once
// The invariant text rules the save JSON conversions share.
#include <optional>
#include <string_view>

#include "runtime/Decimal.h"

namespace Nimbo::SaveGameSystem::detail {

// White space as the invariant parsers take it: U+0020 and U+0009..U+000D.
constexpr bool IsWhite(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhite(std::string_view text) noexcept;

// Whether `text` equals the lower-case ASCII `lowerWord`, ignoring the case of ASCII letters.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerWord) noexcept;

// "true" or "false" in any letter case, with surrounding white space; nullopt for anything else.
std::optional<bool> ReadBooleanWord(std::string_view text) noexcept;

// Digits with at most one decimal point and an optional leading minus sign, nothing else (no white space,
// plus sign, exponent or group separator); nullopt otherwise or beyond the decimal range.
std::optional<runtime::Decimal> ReadPlainDecimal(std::string_view text) noexcept;

}  // namespace Nimbo::SaveGameSystem::detail
