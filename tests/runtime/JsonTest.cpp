/*
 * Checks the JSON value type in both directions: values are built and printed, and text is parsed
 * and then read by typed getters. Integers and floats stay distinct kinds, and much of the
 * printing and conversion tested here follows from that. The getters return empty when the stored
 * value has another kind or does not fit, and a failed parse returns empty and fills in an error
 * text.
 */
#include "runtime/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using runtime::Json;

TEST(Json, PrintsFloatsWithAFractionAndFloatsInTheirShortestForm) {
    struct Case {
        Json value;
        const char* text;
    };
    // A whole float gets ".0" so that it does not read back as an integer. 1e+20 needs none, as
    // its exponent already marks it as a float. The byte 0xff is not valid UTF-8 and is printed as
    // the replacement character U+FFFD, bytes ef bf bd.
    const Case cases[] = {
        {Json(0.0f), "0.0"},
        {Json(-3.5f), "-3.5"},
        {Json(0.1f), "0.1"},
        {Json(2.0), "2.0"},
        {Json(1e20), "1e+20"},
        {Json(7), "7"},
        {Json(int64_t{-1}), "-1"},
        {Json(true), "true"},
        {Json(), "null"},
        {Json("a\"b\n"), R"("a\"b\n")"},
        {Json(std::string("\xff")), "\"\xef\xbf\xbd\""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.Print(), c.text);
}

TEST(Json, IndentedPrintPutsOneMemberPerLineAndReadsBack) {
    Json position = Json::Object();
    position.Set("x", Json(0.25f));
    position.Set("y", Json(-3.5f));
    Json item = Json::Object();
    item.Set("Level", Json(3));
    item.Set("Position", position);
    Json items = Json::Array();
    items.Push(item);
    Json root = Json::Object();
    root.Set("Items", items);
    root.Set("Empty", Json::Array());

    // The argument is the number of spaces for each level. Members print in the order they were
    // set, and an empty array stays on one line.
    const std::string text = root.Print(4);
    EXPECT_EQ(text,
              "{\n"
              "    \"Items\": [\n"
              "        {\n"
              "            \"Level\": 3,\n"
              "            \"Position\": {\n"
              "                \"x\": 0.25,\n"
              "                \"y\": -3.5\n"
              "            }\n"
              "        }\n"
              "    ],\n"
              "    \"Empty\": []\n"
              "}");
    const std::optional<Json> back = Json::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, root);
    EXPECT_EQ(back->Print(), R"({"Items":[{"Level":3,"Position":{"x":0.25,"y":-3.5}}],"Empty":[]})");
}

TEST(Json, ParseKeepsOrderAndKindsAndRefusesBadText) {
    const std::optional<Json> doc = Json::Parse(" {\"b\":1, \"a\":[true,null,2.5,\"s\"], \"b\":9} ");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Keys(), (std::vector<std::string>{"b", "a"}));
    // The key "b" occurs twice: the later value 9 wins, but the key keeps its first position, so
    // Keys gives b before a.
    EXPECT_EQ(doc->Find("b")->TryInt32(), 9);
    // Refers into doc without copying, so doc must stay alive and unchanged while it is used.
    const Json& a = *doc->Find("a");
    ASSERT_EQ(a.Size(), 4u);
    EXPECT_EQ(a.Items()[0].TryBool(), true);
    EXPECT_TRUE(a.Items()[1].IsNull());
    EXPECT_EQ(a.Items()[2].TryDouble(), 2.5);
    EXPECT_FALSE(a.Items()[2].TryInt32());  // not whole
    EXPECT_EQ(a.Items()[3].Text(), "s");
    EXPECT_EQ(doc->Find("missing"), nullptr);

    const char* bad[] = {"", "{", "{\"a\":}", "[1,]", "{} x", "nul", "[\"\\u12\"]"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // One level past the limit, with the brackets balanced, so depth is the only reason to refuse
    // the text. The search for "nesting" makes sure that this is the reason given.
    std::string deep(Json::kMaxDepth + 1, '[');
    deep += std::string(Json::kMaxDepth + 1, ']');
    std::string error;
    EXPECT_FALSE(Json::Parse(deep, &error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
}

// An integer getter takes a float only if it is whole and in range: 3.0 passes and 1e300 does not.
// Strings are not read as numbers, nor numbers as booleans.
TEST(Json, NumericReadsConvertOnlyWhenTheValueFits) {
    EXPECT_EQ(Json(3.0).TryInt32(), 3);
    EXPECT_FALSE(Json(int64_t{1} << 40).TryInt32());
    EXPECT_EQ(Json(int64_t{1} << 40).TryInt64(), int64_t{1} << 40);
    EXPECT_FALSE(Json(1e300).TryInt64());
    EXPECT_EQ(Json(4).TryFloat(), 4.0f);
    EXPECT_FALSE(Json("4").TryDouble());
    EXPECT_FALSE(Json(1).TryBool());
    EXPECT_EQ(Json::Parse("18446744073709551615")->TryDouble(), 18446744073709551615.0);
    // Unlike the integer getters, a float read that is too large gives infinity and not an empty
    // result.
    EXPECT_TRUE(std::isinf(*Json(1e300).TryFloat()));
}

TEST(Json, IntegersCoverTheWholeUnsignedRange) {
    const auto top = Json::Parse("18446744073709551615");
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->IsInteger());
    EXPECT_EQ(top->TryUInt64(), std::numeric_limits<uint64_t>::max());
    // 2^64 - 1 fits only the unsigned getter. Reading it as signed must fail and not wrap round to
    // -1.
    EXPECT_FALSE(top->TryInt64());
    EXPECT_EQ(top->Print(), "18446744073709551615");
    EXPECT_EQ(*top, Json(std::numeric_limits<uint64_t>::max()));
    EXPECT_NE(Json(uint64_t{1} << 63), Json(std::numeric_limits<int64_t>::min()));  // same bits, other value
    EXPECT_EQ(Json(uint64_t{7}), Json(7));
    EXPECT_FALSE(Json(-1).TryUInt64());
    EXPECT_EQ(Json(3.0).TryUInt64(), 3u);
    EXPECT_FALSE(Json::Parse("18446744073709551616")->TryUInt64());  // past the range: a float
}

}  // namespace
