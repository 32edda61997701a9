#pragma once
// A label's rich text as the presenter draws it: the text without its tags, in runs of one colour.
// Colour tags ("<color=#3AC821>", "<color=#3AC82180>", "<color=green>") colour the text up to their
// "</color>"; nested tags restore the outer colour at their close. A colour that cannot be read keeps
// the current one. Every other tag ("<b>", "<size=40>", "<sprite index=0>") is left out of the text.
// A tag is "<", a letter or "/", and a ">" with no "<" before it; any other "<" is text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct RichRun {
    size_t begin = 0;  // byte range in RichText::text
    size_t end = 0;
    std::optional<Rgba8> color;  // none: the label's own colour
    friend bool operator==(const RichRun&, const RichRun&) = default;
};

struct RichText {
    std::string text;            // what is drawn: the label without its tags
    std::vector<RichRun> runs;   // cover `text` in order; none is empty; neighbours differ in colour
    // Whether any run has a colour of its own; without one the label draws in one colour.
    bool HasColor() const;
};

RichText ParseRichText(std::string_view text);
// `text` as it is, in one run of the label's colour.
RichText PlainText(std::string_view text);

// `text` without its rich-text tags; the same as ParseRichText(text).text.
std::string StripRichText(std::string_view text);

// "#RRGGBB", "#RRGGBBAA" or a colour name the game uses ("green", "red", ...; any case).
std::optional<Rgba8> ParseTagColor(std::string_view value);

}  // namespace engine::detail
