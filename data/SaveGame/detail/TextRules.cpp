/*
 * Implements text rules that depend on no locale: trimming, word matching and plain decimals.
 * ReadBooleanWord trims first and then compares, so " True " is accepted, while ReadPlainDecimal
 * leaves white space in place and refuses it.
 */
#include "data/SaveGame/detail/TextRules.h"

#include <cstddef>

namespace Nimbo::SaveGameSystem::detail {

std::string_view TrimWhite(std::string_view text) noexcept {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    // The result is a view into the caller's text and lives no longer than it; text of white space
    // alone gives an empty view.
    return text.substr(begin, end - begin);
}

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerWord) noexcept {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Only `text` is lowered, so a capital in `lowerWord` would never match.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

std::optional<bool> ReadBooleanWord(std::string_view text) noexcept {
    const std::string_view word = TrimWhite(text);
    if (EqualsIgnoringAsciiCase(word, "true")) return true;
    if (EqualsIgnoringAsciiCase(word, "false")) return false;
    return std::nullopt;
}

std::optional<runtime::Decimal> ReadPlainDecimal(std::string_view text) noexcept {
    // The decimal parser accepts a leading '+' under AllowLeadingSign; this form does not.
    if (!text.empty() && text.front() == '+') return std::nullopt;
    return runtime::Decimal::TryParse(
        text, runtime::NumberStyles::AllowLeadingSign | runtime::NumberStyles::AllowDecimalPoint);
}

}  // namespace Nimbo::SaveGameSystem::detail
