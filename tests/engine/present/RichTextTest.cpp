// The presenter's reading of rich text: the drawn text and its colour runs, no font involved.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/present/detail/RichText.h"

namespace engine::detail {
namespace {

// Feeds tagged strings to ParseRichText and compares both halves of the result: the text that
// remains once tags are removed, and the runs that say which stretch of it has which colour. A
// table covers well-formed, nested and malformed tags, while smaller checks cover HasColor,
// PlainText and the ParseTagColor lookup. The constants and the Case table serve only as expected
// values, so the tests share no changing state.
constexpr Rgba8 kRed{0xFF, 0x00, 0x00, 0xFF};
constexpr Rgba8 kGreen{0x00, 0xFF, 0x00, 0xFF};
constexpr Rgba8 kBlue{0x00, 0x00, 0xFF, 0xFF};
// Empty on purpose: a run holding no colour is drawn in whatever colour the label itself has.
constexpr std::optional<Rgba8> kLabel;

struct Case {
    const char* name;
    std::string input;
    std::string text;
    // Each run is begin, end, colour, with the end exclusive, and offsets count bytes of the
    // stripped text, not of the input. "Vàng" therefore ends at 5, because its "à" takes two bytes
    // in UTF-8.
    std::vector<RichRun> runs;
};

TEST(RichTextTest, TagsBecomeColourRunsOverTheTextWithoutThem) {
    const std::vector<Case> cases{
        {"plain", "APPLE", "APPLE", {{0, 5, kLabel}}},
        {"two colours and a space in the label's",
         "<color=#3AC821>APPLE</color> <color=#E48E31>UNLOCKED</color>",
         "APPLE UNLOCKED",
         {{0, 5, Rgba8{0x3A, 0xC8, 0x21, 0xFF}}, {5, 6, kLabel}, {6, 14, Rgba8{0xE4, 0x8E, 0x31, 0xFF}}}},
        {"nested tags restore the outer colour",
         "a<color=red>b<color=#0000ff>c</color>d</color>e",
         "abcde",
         {{0, 1, kLabel}, {1, 2, kRed}, {2, 3, kBlue}, {3, 4, kRed}, {4, 5, kLabel}}},
        {"hex with alpha, left open to the end", "x<color=#11223344>yz", "xyz",
         {{0, 1, kLabel}, {1, 3, Rgba8{0x11, 0x22, 0x33, 0x44}}}},
        {"an unknown name keeps the colour, and its close restores the same",
         "<color=red>a<color=mauve>b</color>c</color>d", "abcd", {{0, 3, kRed}, {3, 4, kLabel}}},
        {"malformed hex keeps the label's colour",
         "<color=#12345>a</color><color=#GG0000>b</color><color=#1234567>c</color><color>d</color>", "abcd",
         {{0, 4, kLabel}}},
        {"names in any case, values quoted or spaced", "<color=Green>a</color><COLOR=\"#0000FF\">b</color><color= red >c",
         "abc", {{0, 1, kGreen}, {1, 2, kBlue}, {2, 3, kRed}}},
        {"other tags are left out", "<b>bold</b> <size=40>big</size><sprite=\"coin\" index=0>!", "bold big!",
         {{0, 9, kLabel}}},
        {"a tag named like colour is another tag", "<colorful>x</colorful>", "x", {{0, 1, kLabel}}},
        {"\"<\" that opens no tag is text", "a < b <3 <color=red", "a < b <3 <color=red", {{0, 19, kLabel}}},
        {"\"<\" before a tag is text", "<<color=red>x", "<x", {{0, 1, kLabel}, {1, 2, kRed}}},
        {"a close with nothing open is dropped", "</color>x</color>", "x", {{0, 1, kLabel}}},
        {"tags around nothing make no run", "<color=red></color>", "", {}},
        {"multi-byte text keeps its bytes", "<color=yellow>Vàng</color> ✓", "Vàng ✓",
         {{0, 5, Rgba8{0xFF, 0xFF, 0x00, 0xFF}}, {5, 9, kLabel}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RichText rich = ParseRichText(c.input);
        EXPECT_EQ(rich.text, c.text);
        // StripRichText must agree with the parser on what counts as a tag, so every case checks
        // both against the same text.
        EXPECT_EQ(rich.text, StripRichText(c.input));
        EXPECT_EQ(rich.runs, c.runs);
    }
}

TEST(RichTextTest, OnlyLabelsWithAReadableColourTagHaveColour) {
    EXPECT_TRUE(ParseRichText("<color=green>x</color>").HasColor());
    EXPECT_TRUE(ParseRichText("<color=#FFFFFF>x").HasColor());
    EXPECT_FALSE(ParseRichText("<color=mauve>x</color>").HasColor());
    EXPECT_FALSE(ParseRichText("<b>x</b>").HasColor());
    // The red tag is readable here but covers no character, so it leaves no coloured run behind.
    EXPECT_FALSE(ParseRichText("<color=red></color>x").HasColor());
    // PlainText takes its input literally: the tag stays in the text as characters and colours
    // nothing.
    EXPECT_FALSE(PlainText("<color=red>x</color>").HasColor());
    EXPECT_EQ(PlainText("<color=red>x").text, "<color=red>x");
}

TEST(RichTextTest, TheGamesNamedColours) {
    struct Named {
        const char* name;
        Rgba8 color;
    };
    const std::vector<Named> names{{"green", kGreen},
                                   {"red", kRed},
                                   {"blue", kBlue},
                                   {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
                                   {"black", {0x00, 0x00, 0x00, 0xFF}},
                                   {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},
                                   {"orange", {0xFF, 0x80, 0x00, 0xFF}}};
    for (const Named& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(ParseTagColor(n.name), n.color);
    }
    // Neither an empty value nor a bare "#" yields a colour; the result is nullopt, not black or
    // some other default.
    EXPECT_EQ(ParseTagColor(""), std::nullopt);
    EXPECT_EQ(ParseTagColor("#"), std::nullopt);
}

}  // namespace
}  // namespace engine::detail
