/*
 * Splits a label into the text to draw and the colour of each stretch of it. ParseRichText walks
 * the label once: TagLength decides whether a "<" starts a tag, the text before that tag is added
 * to the runs, and Classify and ParseTagColor then tell how the stack of open colours changes.
 * StripRichText makes the same walk without the colours. Both depend on TagLength, so they agree
 * on which characters are drawn. Nothing is kept between calls.
 */
#include "engine/present/detail/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::detail {
namespace {

struct NamedColor {
    std::string_view name;
    Rgba8 color;
};

// The size must match the list: spare entries would have an empty name, which an empty tag value
// would match in ParseTagColor.
constexpr std::array<NamedColor, 12> kNamedColors{{
    {"black", {0x00, 0x00, 0x00, 0xFF}},
    {"blue", {0x00, 0x00, 0xFF, 0xFF}},
    {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
    {"gray", {0x80, 0x80, 0x80, 0xFF}},
    {"green", {0x00, 0xFF, 0x00, 0xFF}},
    {"grey", {0x80, 0x80, 0x80, 0xFF}},
    {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
    {"orange", {0xFF, 0x80, 0x00, 0xFF}},
    {"purple", {0xA0, 0x20, 0xF0, 0xFF}},
    {"red", {0xFF, 0x00, 0x00, 0xFF}},
    {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char can hold for
               // bytes of 0x80 and above.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the tag at `i` ("<" to ">" inclusive), or 0 when the "<" there opens none.
size_t TagLength(std::string_view text, size_t i) {
    if (text[i] != '<' || i + 1 >= text.size()) return 0;
    const char next = text[i + 1];
    if (next != '/' && !std::isalpha(static_cast<unsigned char>(next))) return 0;
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return 0;
    const size_t reopen = text.find('<', i + 1);
    // In "a <b <i>" the first "<" gives 0 and stays text, while the second opens a tag of length
    // 3.
    if (reopen != std::string_view::npos && reopen < close) return 0;
    return close - i + 1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

enum class TagKind { Other, OpenColor, CloseColor };

// `inner` is the tag between "<" and ">"; `value` receives an opening colour tag's value.
TagKind Classify(std::string_view inner, std::string_view& value) {
    constexpr std::string_view kName = "color";
    if (!inner.empty() && inner.front() == '/')
        return EqualsIgnoringCase(Trim(inner.substr(1)), kName) ? TagKind::CloseColor : TagKind::Other;
    if (inner.size() < kName.size() || !EqualsIgnoringCase(inner.substr(0, kName.size()), kName))
        return TagKind::Other;
    std::string_view rest = inner.substr(kName.size());
    // A bare colour tag has no readable value, so it keeps the current colour, yet it still counts
    // as open and needs its own close.
    if (rest.empty()) {
        value = {};
        return TagKind::OpenColor;
    }
    if (rest.front() != '=') return TagKind::Other;  // "<colorful>" is another tag
    rest = Trim(rest.substr(1));
    // Only a matching pair of quotes is removed; a lone quote stays in the value and makes it
    // unreadable as a colour.
    if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') && rest.back() == rest.front())
        rest = rest.substr(1, rest.size() - 2);
    value = rest;
    return TagKind::OpenColor;
}

}  // namespace

std::optional<Rgba8> ParseTagColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // An even length of at most 8 keeps `k + 1` inside `hex` and `k / 2` inside the four
        // channels. "#3AC821" gives 58, 200, 33 and keeps the preset alpha of 255.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::array<uint8_t, 4> channel{0, 0, 0, 0xFF};
        for (size_t k = 0; k < hex.size(); k += 2) {
            const int hi = HexDigit(hex[k]);
            const int lo = HexDigit(hex[k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channel[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Rgba8{channel[0], channel[1], channel[2], channel[3]};
    }
    for (const NamedColor& named : kNamedColors)
        if (EqualsIgnoringCase(value, named.name)) return named.color;
    return std::nullopt;
}

bool RichText::HasColor() const {
    return std::any_of(runs.begin(), runs.end(), [](const RichRun& run) { return run.color.has_value(); });
}

RichText ParseRichText(std::string_view text) {
    RichText out;
    out.text.reserve(text.size());
    // The colours of the open colour tags, innermost last; an unreadable one repeats the colour it kept.
    std::vector<std::optional<Rgba8>> open;
    const auto current = [&open]() { return open.empty() ? std::optional<Rgba8>{} : open.back(); };
    const auto append = [&out](std::string_view piece, std::optional<Rgba8> color) {
        if (piece.empty()) return;
        // Text on both sides of a tag that leaves the colour unchanged joins one run, which keeps
        // neighbouring runs different in colour.
        if (!out.runs.empty() && out.runs.back().color == color) {
            out.runs.back().end += piece.size();
        } else {
            // The range is taken from the text's size before the piece is added, so the append
            // below has to come last.
            out.runs.push_back({out.text.size(), out.text.size() + piece.size(), color});
        }
        out.text.append(piece);
    };
    size_t i = 0;
    size_t textStart = 0;
    while (i < text.size()) {
        const size_t length = text[i] == '<' ? TagLength(text, i) : 0;
        if (length == 0) {
            ++i;
            continue;
        }
        append(text.substr(textStart, i - textStart), current());
        std::string_view value;
        switch (Classify(text.substr(i + 1, length - 2), value)) {
            case TagKind::OpenColor: {
                const std::optional<Rgba8> color = ParseTagColor(value);
                // An unreadable colour is pushed too, so that its closing tag removes this entry
                // and not the colour of an outer tag.
                open.push_back(color ? color : current());
                break;
            }
            case TagKind::CloseColor:
                // A close without an open tag changes no colour, but is still left out of the
                // text.
                if (!open.empty()) open.pop_back();
                break;
            case TagKind::Other: break;
        }
        i += length;
        textStart = i;
    }
    // The text after the last tag has no tag to trigger its append. When the label ends in a tag,
    // this piece is empty and adds no run.
    append(text.substr(textStart), current());
    return out;
}

RichText PlainText(std::string_view text) {
    RichText out{std::string(text), {}};
    // Empty text gets no run at all, because a run is never empty.
    if (!text.empty()) out.runs.push_back({0, text.size(), std::nullopt});
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = text[i] == '<' ? TagLength(text, i) : 0;
        if (length > 0) {
            i += length;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace engine::detail
