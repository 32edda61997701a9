/*
 * Checks that generated GUIDs are distinct and well formed, and that text is accepted only as 36
 * characters with hyphens in fixed places. Generated values are printed and parsed back, so
 * NewGuid, ToString and TryParse check each other. The second test feeds fixed strings to the
 * parser, with a null expectation for those it must refuse.
 */
#include "runtime/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using runtime::Guid;

TEST(Guid, NewGuidsAreVersion4InLowerCaseDForm) {
    // Ordered by the GUID's own comparison. A repeated value would leave the set with fewer than
    // 1000 elements.
    std::set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Guid guid = Guid::NewGuid();
        const std::string text = guid.ToString();
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t p = 0; p < text.size(); ++p) {
            if (p == 8 || p == 13 || p == 18 || p == 23) {
                ASSERT_EQ(text[p], '-') << text;
            } else {
                ASSERT_TRUE((text[p] >= '0' && text[p] <= '9') || (text[p] >= 'a' && text[p] <= 'f')) << text;
            }
        }
        // The digit at index 14 is the version. The one at index 19 holds the variant, whose top
        // two bits are 10, which leaves only 8, 9, a and b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(Guid::TryParse(text), guid);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, ParsesOnlyTheDForm) {
    struct Case {
        const char* text;
        const char* normalised;  // nullptr: rejected
    };
    // Upper case is accepted but printed in lower case. The entry starting "0f8fad5bd-" has the
    // right length and four hyphens, but the first is one place late, so counting characters is
    // not enough.
    const Case cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"},
        {"0f8fad5bd9cb469fa16570867728950e", nullptr},
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", nullptr},
        {" 0f8fad5b-d9cb-469f-a165-70867728950e", nullptr},
        {"0f8fad5b-d9cb-469f-a165-70867728950", nullptr},
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", nullptr},
        {"0f8fad5bd-9cb-469f-a165-70867728950e", nullptr},
        {"0f8fad5b-d9cb-469f-a165-70867728950g", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = Guid::TryParse(c.text);
        if (c.normalised == nullptr) {
            EXPECT_FALSE(parsed) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->ToString(), c.normalised);
        }
    }
    EXPECT_TRUE(Guid::TryParse("00000000-0000-0000-0000-000000000000")->IsEmpty());
    EXPECT_EQ(Guid::Empty(), Guid());
    // Bytes follow the order of the text: the first is 0x0f from the leading "0f", not the last
    // byte of the first group.
    EXPECT_EQ(Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e")->Bytes()[0], 0x0f);
}

}  // namespace
