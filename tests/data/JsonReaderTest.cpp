// The typed JSON reader: members that must be there and members that may be left out, each value kind's
// failure text at its place, every failure kept in order, unknown members, and a described read that
// starts at a place and reports unknown members through its handler; the lenient reads, which refuse
// nothing and record nothing.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/json/JsonReader.h"
#include "tests/data/SampleTables.h"

namespace sample::test {
namespace {

using Nimbo::JsonReader;
using runtime::Json;

// A parse failure is recorded with the offending text but does not stop the test: the caller then
// works on a default Json. The document comes back by value, so the caller has to keep it in a
// local while it uses references into it.
Json Doc(const char* text) {
    std::optional<Json> doc = Json::Parse(text);
    EXPECT_TRUE(doc.has_value()) << text;
    return doc.value_or(Json());
}

TEST(JsonReader, EachKindFailsAtItsPlace) {
    const Json doc =
        Doc(R"({"box": {"n": "x", "i": 1.5, "b": 1, "t": 3, "c": "#12345", "v": [1], "big": 1e300}})");
    // Refers into doc and is not a copy, so doc has to outlive every read below.
    const Json& box = *doc.Find("box");
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas in the table cannot capture and work only on
        // the reader and object passed in. It returns true when the read gave a value.
        bool (*read)(JsonReader&, const Json&);
        std::string error;
    };
    // 1e300 is a valid JSON number that a float cannot hold, so it fails with the same text as a
    // non-number. An optional read forgives absence only: "n" is present with the wrong kind and
    // still fails. The last case reads from the array "v" with an empty place, which the failure
    // text shows as "(document)".
    const Case cases[] = {
        {"a text for a number",
         [](JsonReader& r, const Json& o) { return r.Float(o, "box", "n").has_value(); },
         "box.n: expected a finite number"},
        {"beyond the float range",
         [](JsonReader& r, const Json& o) { return r.Float(o, "box", "big").has_value(); },
         "box.big: expected a finite number"},
        {"a fraction for a whole number",
         [](JsonReader& r, const Json& o) { return r.Int(o, "box", "i").has_value(); },
         "box.i: expected a whole number"},
        {"a number for a bool",
         [](JsonReader& r, const Json& o) { return r.Bool(o, "box", "b").has_value(); },
         "box.b: expected true or false"},
        {"a number for a text",
         [](JsonReader& r, const Json& o) { return r.Text(o, "box", "t").has_value(); },
         "box.t: expected a text"},
        {"a short colour", [](JsonReader& r, const Json& o) { return r.Color(o, "box", "c").has_value(); },
         "box.c: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"one coordinate", [](JsonReader& r, const Json& o) { return r.Vector(o, "box", "v").has_value(); },
         "box.v: expected [x, y]"},
        {"a missing member",
         [](JsonReader& r, const Json& o) { return r.Float(o, "box", "floorY").has_value(); },
         "box.floorY: missing"},
        {"a number for an array",
         [](JsonReader& r, const Json& o) { return r.ArrayMember(o, "box", "b") != nullptr; },
         "box.b: expected an array"},
        {"a text for an object",
         [](JsonReader& r, const Json& o) { return r.ObjectMember(o, "box", "n") != nullptr; },
         "box.n: expected an object"},
        {"a wrong kind that may be left out",
         [](JsonReader& r, const Json& o) { return r.OptionalInt(o, "box", "n").has_value(); },
         "box.n: expected a whole number"},
        {"a member of what is no object",
         [](JsonReader& r, const Json& o) { return r.Member(*o.Find("v"), "", "x") != nullptr; },
         "(document): expected an object"},
    };
    for (const Case& c : cases) {
        // Failures pile up in a reader, so each case needs a new one; otherwise Error() would keep
        // returning the first case's text.
        JsonReader r;
        EXPECT_FALSE(c.read(r, box)) << c.label;
        EXPECT_EQ(r.Error(), c.error) << c.label;
        // Exactly one entry: a failed read must not report the same problem twice.
        EXPECT_EQ(r.Errors().size(), 1u) << c.label;
    }
}

TEST(JsonReader, ReadsEveryKindAndLetsOptionalMembersGo) {
    const Json doc = Doc(R"({"f": 2, "i": -3, "b": true, "t": "go", "c": "#FF000080", "v": [1.5, -2]})");
    JsonReader r;
    EXPECT_EQ(r.Float(doc, "", "f"), 2.0f);
    EXPECT_EQ(r.Int(doc, "", "i"), -3);
    EXPECT_EQ(r.Bool(doc, "", "b"), true);
    EXPECT_EQ(r.Text(doc, "", "t"), "go");
    const std::optional<engine::Color> c = r.Color(doc, "", "c");
    // Stops the test here on failure, because the lines below dereference c.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->r, 1.0f);
    // The last two digits are alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(c->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(r.Vector(doc, "", "v")->x, 1.5f);
    EXPECT_FALSE(r.OptionalFloat(doc, "", "absent"));
    EXPECT_FALSE(r.OptionalColor(doc, "", "absent"));
    EXPECT_FALSE(r.OptionalText(Json(3), "", "t")) << "no object, nothing to read, no failure";
    // Also covers the three optional reads above: an absent member, or a value that is no object,
    // yields nothing and leaves the reader without failures.
    EXPECT_TRUE(r.Ok()) << r.Joined();
    EXPECT_EQ(r.Error(), "");
}

TEST(JsonReader, KeepsEveryFailureInOrder) {
    const Json doc = Doc(R"({"name": 1, "size": "big", "colour": "red"})");
    JsonReader r;
    // Returns true although "colour" is not in the list: the unknown member is recorded as a
    // failure, but the value is an object, so its members can still be read. Only a value of
    // another kind, as with "Panel.rect" below, returns false.
    EXPECT_TRUE(r.Object(doc, "Panel", {"name", "size"}));
    EXPECT_FALSE(r.OptionalText(doc, "Panel", "name"));
    r.Fail("Panel.size", "must be positive");
    EXPECT_FALSE(r.Object(Json(1), "Panel.rect", {}));
    EXPECT_EQ(r.Error(), "Panel.colour: unknown member") << "the first failure";
    EXPECT_EQ(r.Joined(),
              "Panel.colour: unknown member; Panel.name: expected a text; Panel.size: must be positive; "
              "Panel.rect: expected an object");
}

TEST(JsonReader, LenientReadsRefuseNothing) {
    const Json doc = Doc(R"({"n": 7, "cut": -2.9, "big": 1e300, "small": -1e300, "t": "x", "no": null,
                             "list": [1, 2.5, "x", null], "o": {"k": 1}})");
    struct Case {
        const char* key;
        int whole;
        float number;
    };
    // Whole numbers are cut toward zero (-2.9 gives -2) and clamped to the int limits (1e300 gives
    // the maximum). A float out of range is not clamped but becomes 0, as do text, null, an object
    // and a missing member.
    const Case cases[] = {
        {"n", 7, 7.0f},           {"cut", -2, -2.9f},  {"big", std::numeric_limits<int>::max(), 0.0f},
        {"small", std::numeric_limits<int>::min(), 0.0f}, {"t", 0, 0.0f}, {"no", 0, 0.0f},
        {"missing", 0, 0.0f},     {"o", 0, 0.0f},
    };
    for (const Case& c : cases) {
        const Json& value = JsonReader::LenientMember(doc, c.key);
        EXPECT_EQ(JsonReader::LenientInt(value), c.whole) << c.key;
        EXPECT_FLOAT_EQ(JsonReader::LenientFloat(value), c.number) << c.key;
    }
    // Elements that are no numbers become 0 instead of being dropped, so the result keeps the
    // list's length and positions: 2.5 gives 2, "x" and null give 0.
    EXPECT_EQ(JsonReader::LenientIntList(JsonReader::LenientMember(doc, "list")), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_TRUE(JsonReader::LenientItems(JsonReader::LenientMember(doc, "n")).empty());
    EXPECT_TRUE(JsonReader::LenientItem(JsonReader::LenientMember(doc, "list"), 9).IsNull());
    // Looking up a member in a text gives null, not an error, so lenient lookups can be chained
    // without checks between them.
    EXPECT_TRUE(JsonReader::LenientMember(JsonReader::LenientMember(doc, "t"), "k").IsNull());
    EXPECT_EQ(JsonReader::LenientText(JsonReader::LenientMember(doc, "t")), "x");
    EXPECT_EQ(JsonReader::LenientText(JsonReader::LenientMember(doc, "n")), "");
    // A member holding null counts as present. This is how to tell it from a missing one, since
    // both read as 0 above.
    EXPECT_TRUE(JsonReader::HasMember(doc, "no"));
    EXPECT_FALSE(JsonReader::HasMember(doc, "missing"));
    // An array has no members, so "0" is not taken as an index.
    EXPECT_FALSE(JsonReader::HasMember(JsonReader::LenientMember(doc, "list"), "0"));
}

TEST(JsonReader, HexColoursTakeSixOrEightDigits) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The leading # is required, digits may mix upper and lower case, and the three-digit short
    // form is refused.
    for (const Case c : {Case{"#a0B1c2", true}, Case{"#a0b1c2ff", true}, Case{"a0b1c2", false},
                         Case{"#abc", false}, Case{"#a0b1cg", false}, Case{"", false}})
        EXPECT_EQ(JsonReader::ParseHexColor(c.text).has_value(), c.valid) << c.text;
}

TEST(JsonReader, DescribedReadsStartAtTheirPlace) {
    const Json rows = Doc(R"([{"min": 1, "mAx": 2, "mid": 0}, {"min": "x"}])");
    JsonReader r;
    std::vector<std::string> unknown;
    // The handler gets the full place, which already ends in the member, and then the member name
    // as written. Both are views, so they are copied into strings before being kept.
    r.OnUnknownMember([&](std::string_view path, std::string_view member) {
        unknown.push_back(std::string(path) + "|" + std::string(member));
    });
    Range first;
    EXPECT_TRUE(
        r.DescribedRecord(rows.Items()[0], "rows[0]", Nimbo::DataTableSystem::RecordInfoOf<Range>(), &first));
    EXPECT_EQ(first.max, 2.0f) << "member names in any letter case";
    EXPECT_EQ(unknown, (std::vector<std::string>{"rows[0].mid|mid"}));
    Range second;
    // The same reader goes on from the first row. That Error() names rows[1].min shows that the
    // unknown "mid", passed to the handler, was not recorded as a failure.
    EXPECT_FALSE(
        r.Described(rows.Items()[1], "rows[1]", Nimbo::DataTableSystem::TypeInfoOf<Range>(), &second));
    EXPECT_EQ(r.Error(), "rows[1].min: expected a number");
    std::vector<Range> all;
    std::string error;
    // The empty object passes, as a record may leave its members out. Places in a whole read have
    // no prefix, so the second element is just "[1]".
    EXPECT_FALSE(JsonReader::Read("[{}, 5]", all, &error));
    EXPECT_EQ(error, "[1]: expected an object");
    EXPECT_FALSE(JsonReader::Read("{\"min\": true}", first, &error));
    EXPECT_EQ(error, "min: expected a number");
    // first still holds the 2 read from "mAx" in the first row.
    EXPECT_EQ(first.max, 2.0f) << "a failed whole read leaves the target unchanged";
}

}  // namespace
}  // namespace sample::test
