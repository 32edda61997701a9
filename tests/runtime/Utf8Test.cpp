#include "runtime/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Utf8Case {
    std::string bytes;
    bool valid;
};

TEST(Utf8, ValidatesWellFormedness) {
    const Utf8Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t", true},  // Vietnamese with combining forms
        {"\xF0\x9F\x8E\xB1", true},                  // 4-byte sequence
        {"\xC0\xAF", false},                         // overlong '/'
        {"\xED\xA0\x80", false},                     // UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},                 // above U+10FFFF
        {"\xE2\x82", false},                         // cut short
        {"\x80", false},                             // stray continuation
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, ConvertsToAndFromUtf16) {
    struct Case {
        std::string utf8;
        std::optional<std::u16string> utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"Ti\xE1\xBA\xBFng", u"Ti\u1EBFng"},                          // U+1EBF: one unit
        {"\xF0\x9F\x8E\xB1!", std::u16string{0xD83C, 0xDFB1, u'!'}},  // U+1F3B1: a surrogate pair
        {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
        {"ab\xC0\xAF", std::nullopt},    // overlong
        {"\xED\xA0\x80", std::nullopt},  // encoded surrogate
        {"\xE2\x82", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
        if (c.utf16) {
            EXPECT_EQ(runtime::Utf16ToUtf8(*c.utf16), c.utf8);
        }
        const auto decoded = runtime::DecodeUtf8(runtime::AsBytes(c.utf8));
        EXPECT_EQ(decoded.has_value(), c.utf16.has_value()) << testing::PrintToString(c.utf8);
    }
    // Lone surrogates cannot be UTF-8: each becomes U+FFFD.
    EXPECT_EQ(runtime::Utf16ToUtf8(std::u16string{u'a', 0xD83C}), "a\xEF\xBF\xBD");
    EXPECT_EQ(runtime::Utf16ToUtf8(std::u16string{0xDFB1, 0xD83C, u'b'}),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

// A key text fixed to 32 characters, one ASCII byte each: characters are UTF-16 units, non-ASCII units
// become '?', and a cut may split a surrogate pair.
std::string FixedAsciiKey(const std::string& key) {
    std::u16string units = runtime::Utf8ToUtf16(key).value();
    units.resize(32, u' ');
    return runtime::Utf16ToAscii(units);
}

TEST(Utf8, FixesKeyTextsToThirtyTwoAsciiBytes) {
    struct Case {
        std::string key;
        std::string fixed;
    };
    const Case cases[] = {
        {"0123456789", "0123456789" + std::string(22, ' ')},
        {std::string(40, 'k'), std::string(32, 'k')},
        {"M\xE1\xBA\xADt kh\xE1\xBA\xA9u", "M?t kh?u" + std::string(24, ' ')},
        {std::string(31, 'x') + "\xF0\x9F\x8E\xB1", std::string(31, 'x') + "?"},  // half a pair kept
        {std::string(30, 'x') + "\xF0\x9F\x8E\xB1", std::string(30, 'x') + "??"},
        {std::string(31, 'x') + "\xC3\xA9z", std::string(31, 'x') + "?"},
    };
    for (const auto& c : cases) {
        const std::string fixed = FixedAsciiKey(c.key);
        EXPECT_EQ(fixed, c.fixed) << testing::PrintToString(c.key);
        EXPECT_EQ(fixed.size(), 32u);
    }
}

}  // namespace
