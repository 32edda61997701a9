/*
 * Checks Base64 encoding and both ways of decoding: TryDecode, which returns no value for bad
 * text, and Decode, which throws FormatException for it. One test uses known pairs and longer
 * binary round trips, the other covers white space, padding and alphabet errors.
 */
#include "runtime/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using runtime::AsBytes;
using runtime::AsChars;
using runtime::Base64;
using runtime::Bytes;
using runtime::FormatException;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        const char* plain;
        const char* text;
    };
    // The last pair holds the bits 111110 111111 twice, which are indexes 62 and 63, so it covers
    // '+' and '/'.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(AsBytes(c.plain)), c.text) << c.plain;
        const auto decoded = Base64::TryDecode(c.text);
        // Stops the test before an absent result is dereferenced.
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(AsChars(*decoded), c.plain) << c.text;
    }
    Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    // 37 leaves remainder 1 when divided by 3, so the lengths 0, 37, 74 and so on up to 222 need
    // no, two and one padding characters in turn.
    for (std::size_t length = 0; length <= all.size(); length += 37) {
        const Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << length;
    }
}

TEST(Base64, AcceptsWhiteSpaceAndRejectsEverythingElseMalformed) {
    struct Case {
        // A std::string rather than a pointer, so the case with an embedded NUL keeps all five
        // characters.
        std::string text;
        const char* plain;  // nullptr: must be rejected
    };
    const Case cases[] = {
        {" Zm9v YmFy\r\n", "foobar"},
        {"Zm9v\tYg==\n", "foob"},
        {"Zg= =", "f"},  // white space between padding characters
        {"Zg==  \n", "f"},
        {" \t\r\n", ""},
        {"Zh==", "f"},     // unused low bits are ignored
        {"Zg=", nullptr},  // not a multiple of four
        {"Zg", nullptr},
        {"Zm9vY", nullptr},
        {"Z===", nullptr},  // at most two padding characters
        {"====", nullptr},
        {"Zm9=v", nullptr},  // data after padding
        {"Zg==Zg==", nullptr},
        {"Zm9v!", nullptr},
        {"Zm-_", nullptr},    // URL-safe alphabet
        {"Zg==\v", nullptr},  // vertical tab is not white space here
        {std::string("Zm9v\0", 5), nullptr},
        {"Zm9\xc3\xa9", nullptr},  // non-ASCII
    };
    for (const auto& c : cases) {
        const auto decoded = Base64::TryDecode(c.text);
        if (c.plain == nullptr) {
            // PrintToString escapes control characters and NUL, so the failing text stays readable
            // in the message.
            EXPECT_FALSE(decoded) << testing::PrintToString(c.text);
            EXPECT_THROW(Base64::Decode(c.text), FormatException) << testing::PrintToString(c.text);
        } else {
            ASSERT_TRUE(decoded) << testing::PrintToString(c.text);
            EXPECT_EQ(AsChars(*decoded), c.plain) << testing::PrintToString(c.text);
        }
    }
}

}  // namespace
