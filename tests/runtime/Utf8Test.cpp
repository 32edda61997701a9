#include "runtime/Utf8.h"

#include <gtest/gtest.h>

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
        {"\xC0\xAF", false},                          // overlong '/'
        {"\xED\xA0\x80", false},                      // UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},                  // above U+10FFFF
        {"\xE2\x82", false},                          // cut short
        {"\x80", false},                              // stray continuation
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

}  // namespace
