/*
 * Turns a colour text into float channels: the digit count picks the layout, each channel is read
 * as a high and a low digit, and one bad character rejects the whole text.
 */
#include "data/tables/HtmlColor.h"

#include <array>

namespace Nimbo::DataTableSystem {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> HtmlColor::TryParse(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    std::array<int, 4> value{0, 0, 0, 255};
    for (std::size_t c = 0; c < channels; ++c) {
        // In the short form both reads take the same digit, so "f" gives 15 * 16 + 15 = 255 and
        // "8" gives 136. value[3] keeps its 255 when there are no alpha digits.
        const int high = HexDigit(digits[shortForm ? c : 2 * c]);
        const int low = HexDigit(digits[shortForm ? c : 2 * c + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        value[c] = high * 16 + low;
    }
    const auto channel = [&](std::size_t c) { return static_cast<float>(value[c]) / 255.0f; };
    return engine::Color{channel(0), channel(1), channel(2), channel(3)};
}

}  // namespace Nimbo::DataTableSystem
