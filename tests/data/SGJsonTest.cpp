/*
 * Fixes the observable behaviour of the save format's JSON tree: what the lenient reader accepts,
 * what the writer prints, and how nodes convert, compare, change and copy. Most tests parse or
 * build a tree and compare its printed text, so reader and writer are checked against each other
 * as well as against literals. Looking up a missing key gives a placeholder node that joins its
 * parent on a write, and also on some reads, so the order of lookups within a test affects the
 * text expected later. Number texts matter most to stored data, since they must read back to the
 * value that was saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonArray.h"
#include "data/SaveGame/SGJsonBool.h"
#include "data/SaveGame/SGJsonLazyCreator.h"
#include "data/SaveGame/SGJsonNull.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SGJsonParseException.h"
#include "data/SaveGame/SGJsonString.h"
#include "engine/LogCapture.h"
#include "runtime/Decimal.h"

namespace {

using namespace Nimbo::SaveGameSystem;
using Ptr = SGJsonNode::Ptr;

// Parsing and printing compactly shows in one string which tokens the reader kept, of which kind
// and in what order.
std::string Reprint(std::string_view text) {
    return SGJson::Parse(text)->ToString();
}

// The rows describe a reader that gathers characters into a pending token and stores it at a comma
// or a closing bracket. White space outside quotes neither joins the token nor ends it, which is
// why "[1 2]" gives 12, and in "[1,2" the 2 is still pending when the text ends, so only the 1 is
// kept.
TEST(SGJsonReader, ReadsLenientTextAsTheSaveDocumentsNeed) {
    struct Case {
        const char* name;
        std::string text;
        std::string printed;
    };
    // When containers are left open, the result is the innermost one and not the root: in the row
    // with {"a":{"b":1 the inner object comes back, still empty because no comma or bracket has
    // stored the 1.
    const Case cases[] = {
        {"duplicate key keeps the first place, last value", R"({"a":1,"b":0,"a":2})", R"({"a":2,"b":0})"},
        {"unquoted words and keywords", "{a:tRUE, b:Null, c:12e2, d:abc}",
         R"({"a":true,"b":null,"c":1200,"d":"abc"})"},
        {"quoted digits stay text, a six-letter word is text", R"(["123",123,truex,FALSE])",
         R"(["123",123,"truex",false])"},
        {"line comment outside quotes, slashes inside", "// note\n{\"a\":\"x//y\"} // end",
         R"({"a":"x//y"})"},
        {"raw line break inside quotes is dropped", "{\"a\":\"l1\nl2\r\"}", R"({"a":"l1l2"})"},
        {"escaped line break is kept", R"({"a":"l1\nl2"})", R"({"a":"l1\nl2"})"},
        {"unclosed nested containers give the innermost", R"({"a":{"b":1)", "{}"},
        {"unclosed array keeps what a comma ended", "[1,2", "[1]"},
        {"innermost open container of several", R"({"a":[1,2)", "[1]"},
        {"a second top-level value is the one returned", R"({"a":1} {"x":2})", R"({"x":2})"},
        {"empty text is an empty string", "", R"("")"},
        {"missing comma merges tokens", "[1 2]", "[12]"},
        {"empty elements are skipped", "[1,,2,]", "[1,2]"},
        {"empty quoted string stays a value", R"(["",""])", R"(["",""])"},
        {"a value without key goes under the empty key", "{1}", R"({"":1})"},
        {"mismatched bracket kinds are accepted", "[}", "[]"},
        {"byte-order marks are skipped everywhere", "\xEF\xBB\xBF{\"a\xEF\xBB\xBF\":1}", R"({"a":1})"},
        {"escapes", R"(["\t\"\\\/\b\f\r\u00e9\q"])", "[\"\\t\\\"\\\\/\\b\\f\\r\xC3\xA9q\"]"},
        {"surrogate pair escapes combine", R"(["\uD83D\uDE00"])", "[\"\xF0\x9F\x98\x80\"]"},
        {"a lone surrogate becomes U+FFFD", R"(["\uD800x\uDC00"])", "[\"\xEF\xBF\xBDx\xEF\xBF\xBD\"]"},
        {"a backslash outside quotes drops the next character", R"([1\x2])", "[12]"},
        {"non-finite numbers", "[NaN,Infinity,-Infinity]", "[NaN,Infinity,-Infinity]"},
        {"a lone sign is text", "[-]", R"(["-"])"},
        {"a bare number", "  42 ", "42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reprint(c.text), c.printed) << c.name;
    }
}

// Refusal is kept for texts where the nesting, a quote or an escape can't be resolved, or where a
// value would be lost without notice. In "1,2" the comma ends the 1 with no container to put it
// in, so the reader reports it.
TEST(SGJsonReader, RefusesOnlyTheTextsItCannotRead) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string badEscape = "JSON Parse: A \\u escape needs four hexadecimal digits";
    const Case cases[] = {
        {"more closers than openers", "[1,2]]", "JSON Parse: Too many closing brackets"},
        {"closer first", "}", "JSON Parse: Too many closing brackets"},
        {"text ends inside quotes", R"({"a":"b})", "JSON Parse: Quotation marks seems to be messed up."},
        {"\\u cut short by the end", R"(["\u12)", badEscape},
        {"\\u exactly at the end", R"("\u12a)", badEscape},
        {"\\u with a non-hex digit", R"(["\u12G4"])", badEscape},
        {"backslash ends the text inside quotes", "\"abc\\", "JSON Parse: The text ends after a backslash"},
        {"value cut off outside any container", "1,2",
         "JSON Parse: A value outside any container was cut off by ','"},
    };
    for (const Case& c : cases) {
        // Catching the base type proves that callers who handle only format errors also catch this
        // one; the cast then checks that the more specific type was thrown. A row that throws
        // nothing must fail explicitly, or it would pass unnoticed.
        try {
            SGJson::Parse(c.text);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const runtime::FormatException& error) {  // SGJsonParseException is a format error
            EXPECT_NE(dynamic_cast<const SGJsonParseException*>(&error), nullptr) << c.name;
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
    // A comma with nothing pending outside a container loses nothing: no error.
    EXPECT_EQ(Reprint(","), R"("")");
}

// Quotes decide the kind before the content does: "123" in quotes stays a string, while the same
// digits without quotes become a number. A bare word that only starts like a keyword, such as
// truex, is a string too.
TEST(SGJsonReader, KindsOfTokens) {
    const Ptr root = SGJson::Parse(R"({"q":"123","n":123,"w":truex,"t":true,"z":null})");
    EXPECT_TRUE((*root)["q"]->IsString());
    EXPECT_TRUE((*root)["n"]->IsNumber());
    EXPECT_TRUE((*root)["w"]->IsString());
    EXPECT_TRUE((*root)["t"]->IsBoolean());
    // This compares pointers, so a null read from text must be the shared node itself and not an
    // equal copy.
    EXPECT_EQ((*root)["z"], SGJsonNull::CreateOrGet()) << "null is the shared instance";
    EXPECT_EQ((*root)["w"]->Value(), "truex");
}

TEST(SGJsonWriter, EscapesKeysAndStringsAndReadsThemBack) {
    // The same text serves as key and as value, because both must be escaped alike for the key to
    // be found again after reading.
    const std::string tricky =
        std::string("q\"b\\s/t\tn\nr\rf\fb\b") + '\x01' + '\x1F' + "\xC3\xA9" + "\xEF\xBB\xBF";
    auto object = SGJsonObject::Create();
    object->Set(tricky, SGJsonString::Create(tricky));
    const std::string escaped = "q\\\"b\\\\s/t\\tn\\nr\\rf\\fb\\b\\u0001\\u001F\xC3\xA9\\uFEFF";
    EXPECT_EQ(object->ToString(), "{\"" + escaped + "\":\"" + escaped + "\"}");
    const Ptr back = SGJson::Parse(object->ToString());
    ASSERT_TRUE(back->HasKey(tricky));
    EXPECT_EQ((*back)[tricky]->Value(), tricky) << "U+FEFF is written escaped so the reader keeps it";
}

TEST(SGJsonWriter, IndentedTextKeepsInlineContainersCompact) {
    auto root = SGJsonObject::Create();
    auto list = SGJsonArray::Create();
    list->Add(SGJsonNumber::Create(1.0));
    auto inner = SGJsonObject::Create();
    inner->Set("b", SGJsonBool::Create(true));
    list->Add(inner);
    root->Set("a", list);
    root->Set("c", SGJsonObject::Create());
    // A container built in code counts as multi-line, so even the empty object under "c" gets its
    // closing brace on a line of its own.
    EXPECT_EQ(root->ToString(2),
              "{\n  \"a\" : [\n    1,\n    {\n      \"b\" : true\n    }\n  ],\n  \"c\" : {\n  }\n}");

    // Containers read without a line break inside them print compact.
    const Ptr parsed = SGJson::Parse("{\n\"a\":[1,2],\n\"b\":{\"c\":1}\n}");
    // The root had line breaks between its members and is laid out again, while "a" and "b" had
    // none inside and stay on one line. The choice is made for each container, not for the whole
    // document.
    EXPECT_EQ(parsed->ToString(2), "{\n  \"a\" : [1,2],\n  \"b\" : {\"c\":1}\n}");
    EXPECT_EQ(SGJson::Parse(parsed->ToString(4))->ToString(), R"({"a":[1,2],"b":{"c":1}})");
}

// The usual text has at most 15 significant digits and switches to an exponent for large and small
// magnitudes. A 64-bit integer gets its full digits only when the 15-digit text would not read
// back to it: 1E+18 is exact and stays short, but 1.23456789012346E+18 would give another number
// than 1234567890123456789.
TEST(SGJsonNumber, PrintsFifteenSignificantDigitsAndKeepsLongIntegers) {
    struct Case {
        Ptr node;
        const char* text;
    };
    const Case cases[] = {
        {SGJsonNumber::Create(100.0), "100"},
        {SGJsonNumber::Create(-1.0), "-1"},
        {SGJsonNumber::Create(static_cast<double>(0.1f)), "0.100000001490116"},
        {SGJsonNumber::Create(1234567890123456789.0), "1.23456789012346E+18"},
        {SGJsonNumber::Create(2.5e-5), "2.5E-05"},
        {SGJsonNumber::Create(1e15), "1E+15"},
        {SGJsonNumber::Create(std::nan("")), "NaN"},
        {SGJsonNumber::Create(-std::numeric_limits<double>::infinity()), "-Infinity"},
        // 64-bit integers: texts of 15 digits or fewer as always, longer ones with every digit.
        {SGJsonNode::From(std::int64_t{123456789012345}), "123456789012345"},
        {SGJsonNode::From(std::int64_t{1000000000000000000}), "1E+18"},
        {SGJsonNode::From(std::int64_t{1234567890123456789}), "1234567890123456789"},
        // The 15-digit text of the smallest long reads back to it (clamped), so it keeps that text.
        {SGJsonNode::From(std::numeric_limits<std::int64_t>::min()), "-9.22337203685478E+18"},
    };
    // ToString and Value must agree for numbers, since one writes the document and the other hands
    // the text to callers.
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->ToString(), c.text);
        EXPECT_EQ(c.node->Value(), c.text);
    }
    // The 32-bit float's 15-digit text reads back to the same float.
    EXPECT_EQ(SGJson::Parse("0.100000001490116")->AsFloat(), 0.1f);
    // Long integers read back exactly, from their own text and from a document.
    EXPECT_EQ(SGJson::Parse("1234567890123456789")->AsLong(), 1234567890123456789);
    // The value lies inside an array here, so the exact digits must also survive the path through
    // a container and not just a bare top-level number.
    EXPECT_EQ(SGJson::Parse("[-9223372036854775808]")->operator[](0)->AsLong(),
              std::numeric_limits<std::int64_t>::min());
    // A stored 15-digit text of a long integer reads as the double's truncation, as it always did.
    EXPECT_EQ(SGJson::Parse("1.23456789012346E+18")->AsLong(), 1234567890123460096);
}

// Each row puts one node through four conversions, because they don't share one rule. The text
// "-12.5" reads as -12 for an int but 0 for a long, which takes whole-number text only, and the
// decimal keeps -12.5. A failed conversion gives 0 and doesn't throw.
TEST(SGJsonConversions, FollowTheKindAndClampOutOfRangeValues) {
    constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        Ptr node;
        std::int32_t asInt;
        std::int64_t asLong;
        bool asBool;
        const char* asDecimal;
    };
    // The boolean of a number or string is false only for the word False or an empty text in these
    // rows; "no" and the number 0 both read true. In the other direction a true Bool reads 0 as an
    // integer, because its text is "True" and not a digit.
    const Case cases[] = {
        {"number 0 is true (its text is not a boolean word)", SGJsonNumber::Create(0.0), 0, 0, true, "0"},
        {"number truncates toward zero", SGJsonNumber::Create(-2.9), -2, -2, true, "-2.9"},
        {"beyond 32 bits clamps", SGJsonNumber::Create(3e9), kIntMax, 3000000000, true, "3000000000"},
        {"below 32 bits clamps", SGJsonNumber::Create(-3e9), kIntMin, -3000000000, true, "-3000000000"},
        {"beyond 64 bits clamps", SGJsonNumber::Create(1e300), kIntMax, kLongMax, true, "0"},
        {"NaN reads 0", SGJsonNumber::Create(std::nan("")), 0, 0, true, "0"},
        {"string False", SGJsonString::Create("False"), 0, 0, false, "0"},
        {"string no", SGJsonString::Create("no"), 0, 0, true, "0"},
        {"empty string", SGJsonString::Create(""), 0, 0, false, "0"},
        {"string with white space", SGJsonString::Create(" 42 "), 42, 42, true, "0"},
        {"decimal text", SGJsonString::Create("-12.5"), -12, 0, true, "-12.5"},
        {"exponent is no decimal", SGJsonString::Create("1e3"), 1000, 0, true, "0"},
        {"grouping is no decimal", SGJsonString::Create("1,000"), 0, 0, true, "0"},
        {"plus sign is no decimal", SGJsonString::Create("+5"), 5, 5, true, "0"},
        {"bool true", SGJsonBool::Create(true), 0, 0, true, "0"},
        {"null", SGJsonNull::CreateOrGet(), 0, 0, false, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->AsInt(), c.asInt) << c.name;
        EXPECT_EQ(c.node->AsLong(), c.asLong) << c.name;
        EXPECT_EQ(c.node->AsBool(), c.asBool) << c.name;
        EXPECT_EQ(c.node->AsDecimal().ToString(), c.asDecimal) << c.name;
    }
    // -1 becomes the signed 64-bit -1, whose bits are all set, and so the largest unsigned value.
    EXPECT_EQ(SGJsonNumber::Create(-1.0)->AsULong(), std::numeric_limits<std::uint64_t>::max())
        << "a negative number converts through the signed value";
    EXPECT_EQ(SGJsonNumber::Create(1e300)->AsFloat(), std::numeric_limits<float>::infinity());
    // This double lies slightly above the largest float, yet rounds to it; 1e300 is far beyond and
    // becomes infinity. Narrowing to float therefore doesn't clamp as the integer conversions do.
    EXPECT_EQ(SGJsonNumber::Create(3.4028235e38)->AsFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(SGJsonString::Create("1e5")->AsDouble(), 100000.0);
    EXPECT_EQ(SGJsonBool::Create(true)->Value(), "True");

    // Setting Value stores what the kind can hold and keeps the value otherwise.
    auto number = SGJsonNumber::Create(7.0);
    // A text that is no number leaves the 7 in place, so a caller gets no sign of the refusal
    // except the unchanged value. Surrounding white space is accepted, as " 2.5 " shows, and the
    // Bool below also ignores case.
    number->SetValue("abc");
    EXPECT_EQ(number->AsDouble(), 7.0);
    number->SetValue(" 2.5 ");
    EXPECT_EQ(number->AsDouble(), 2.5);
    auto flag = SGJsonBool::Create(true);
    flag->SetValue("maybe");
    EXPECT_TRUE(flag->AsBool());
    flag->SetValue(" FALSE ");
    EXPECT_FALSE(flag->AsBool());
}

// Looking up "a" and then "b" on an empty object yields two linked placeholders and changes
// nothing. The write of 5 then creates an object under "a" and stores the number under "b" in it.
TEST(SGJsonLazyCreator, AttachesTheMissingChainOnTheFirstWriteOnly) {
    auto object = SGJsonObject::Create();
    (*(*object)["a"])["b"]->SetAsInt(5);
    EXPECT_EQ(object->ToString(), R"({"a":{"b":5}})");

    // Reads that must not create anything.
    const Ptr missing = (*object)["m"];
    // Value, Count and AsDecimal leave the tree alone, unlike AsInt and AsBool below, so which
    // getter is called on a missing key decides whether the saved document grows.
    EXPECT_EQ(missing->Value(), "");
    EXPECT_EQ(missing->Count(), 0);
    EXPECT_EQ(missing->AsDecimal(), runtime::Decimal());
    EXPECT_TRUE(SGJsonNode::IsNullLike(missing));
    EXPECT_EQ(object->ToString(), R"({"a":{"b":5}})");

    // Getters attach 0 / false; containers attach on AsObject; decimals attach their text.
    EXPECT_EQ((*object)["i"]->AsInt(), 0);
    EXPECT_FALSE((*object)["f"]->AsBool());
    (*object)["o"]->AsObject()->Set("x", SGJsonNumber::Create(1.0));
    (*object)["d"]->SetAsDecimal(runtime::Decimal::Parse("1.50"));
    // The decimal is stored as a quoted string, which keeps the trailing zero of 1.50 that a
    // number node would not print.
    EXPECT_EQ(object->ToString(), R"({"a":{"b":5},"i":0,"f":false,"o":{"x":1},"d":"1.50"})");

    // Arrays: a placeholder past the end appends; a keyed write through a placeholder makes an object.
    auto array = SGJsonArray::Create();
    (*array)[5]->SetAsBool(true);
    (*(*array)[9])["k"]->SetAsLong(std::int64_t{1234567890123456789});
    // The array starts empty, so index 5 lands at position 0 and index 9 at position 1; no gaps
    // are filled with nulls.
    EXPECT_EQ(array->ToString(), R"([true,{"k":1234567890123456789}])");

    // A second write through the same placeholder is refused and logged.
    engine::LogCapture log;
    // The variable goes on pointing to the placeholder after the first write, while the object now
    // holds a separate number node. The second write can't reach that node, so a fresh lookup
    // still finds 1; callers must look the key up again to change it.
    const Ptr once = (*object)["once"];
    once->SetAsInt(1);
    once->SetAsInt(2);
    EXPECT_EQ((*object)["once"]->AsInt(), 1);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "after it was attached"));
}

TEST(SGJsonContainers, PositionsKeysRemovalAndClones) {
    // Parse returns the base type; the cast is valid because the outermost value of this text is
    // an object.
    auto object = std::static_pointer_cast<SGJsonObject>(SGJson::Parse(R"({"a":1,"b":2,"c":3})"));
    EXPECT_EQ((*object)[1]->AsInt(), 2) << "positions count in key order";
    EXPECT_EQ((*object)[3], nullptr) << "out of range reads nothing";
    object->Set(7, SGJsonNumber::Create(9.0));  // ignored
    object->Set(2, SGJsonNumber::Create(30.0));
    // The explicit string_view picks removal by key among the overloads for a position, a key and
    // a node.
    EXPECT_EQ(object->Remove(std::string_view("b"))->AsInt(), 2);
    object->Set("d", SGJsonNumber::Create(4.0));
    // Removing "b" freed the second place, and "d" went there instead of to the end, so insertion
    // order holds only as long as nothing has been removed.
    EXPECT_EQ(object->ToString(), R"({"a":1,"d":4,"c":30})") << "a new key takes the freed place";
    EXPECT_EQ(object->Remove(0)->AsInt(), 1);
    EXPECT_EQ(object->Remove(SGJsonNumber::Create(30.0))->AsInt(), 30) << "removal by equal value";
    EXPECT_EQ(object->Remove(SGJsonNumber::Create(99.0)), nullptr);
    object->Set("n", nullptr);
    object->Add(std::nullopt, SGJsonString::Create("g"));
    EXPECT_EQ((*object)["n"], SGJsonNull::CreateOrGet()) << "null-like values are stored as the null node";
    // Only "d" was left after the removals; "n" and the entry with the generated key make three.
    EXPECT_EQ(object->Count(), 3);
    const auto keys = object->Keys();
    // A GUID text is 32 hex digits and four hyphens, 36 characters; searching all keys avoids
    // relying on where the entry was placed.
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const std::string& key) {
        return key.size() == 36;
    })) << "an absent key becomes a fresh GUID";

    auto array = SGJsonArray::Create();
    // Any index outside the array appends, negative ones included: the steps give [1], then [1,2],
    // then [0,2] as index 0 is replaced. A write by key ignores the key and appends as well.
    array->Set(-1, SGJsonNumber::Create(1.0));
    array->Set(9, SGJsonNumber::Create(2.0));
    array->Set(0, SGJsonNumber::Create(0.0));
    array->Set("ignored", SGJsonBool::Create(true));
    EXPECT_EQ(array->ToString(), "[0,2,true]");
    const Ptr boolNode = (*array)[2];
    // The array hands back its argument even when no element matched, whereas the object above
    // returned nullptr, so only Count tells whether something was removed.
    EXPECT_EQ(array->Remove(boolNode), boolNode);
    EXPECT_EQ(array->Count(), 3) << "a Bool node equals no node, so Remove(node) leaves it";
    EXPECT_EQ(array->Remove(1)->AsInt(), 2);

    const Ptr original = SGJson::Parse(R"({"x":[1,{"y":"z"}],"w":true})");
    // The change is made two containers down, inside the array under "x", so a copy that shared
    // any node on that path would alter the original too.
    const Ptr copy = original->Clone();
    (*(*(*copy)["x"])[1])["y"]->SetValue("changed");
    EXPECT_EQ(original->ToString(), R"({"x":[1,{"y":"z"}],"w":true})");
    EXPECT_EQ(copy->ToString(), R"({"x":[1,{"y":"changed"}],"w":true})");
    // The shared null node must clone to itself, or comparisons by pointer would fail in copied
    // trees.
    EXPECT_EQ(SGJsonNull::CreateOrGet()->Clone(), SGJsonNull::CreateOrGet());

    std::string walked;
    // Enumeration follows the order of the keys in the document and gives each key together with
    // its node.
    for (const auto& [key, value] : original->GetEnumerator())
        walked += std::string(key) + "=" + value->ToString() + ";";
    EXPECT_EQ(walked, R"(x=[1,{"y":"z"}];w=true;)");
    EXPECT_EQ(SGJsonString::Create("s")->Children().size(), 0u);
}

// Plain values are compared by kind as well as by content: the number 1 equals an int, a float and
// a decimal 1, but not the string "1".
TEST(SGJsonEquality, NodesAndPlainValues) {
    const Ptr one = SGJsonNumber::Create(1.0);
    const Ptr flag = SGJsonBool::Create(true);
    const Ptr placeholder = (*SGJsonObject::Create())["missing"];
    EXPECT_TRUE(SGJsonNode::Equals(one, SGJsonNumber::Create(1.0)));
    EXPECT_TRUE(SGJsonNode::Equals(one, 1));
    EXPECT_TRUE(SGJsonNode::Equals(one, 1.0f));
    EXPECT_TRUE(SGJsonNode::Equals(one, runtime::Decimal(1)));
    EXPECT_FALSE(SGJsonNode::Equals(one, SGJsonString::Create("1")));
    EXPECT_TRUE(SGJsonNode::Equals(SGJsonString::Create("a"), SGJsonString::Create("a")));
    EXPECT_TRUE(SGJsonNode::Equals(SGJsonString::Create("a"), "a"));
    EXPECT_TRUE(SGJsonNode::Equals(flag, flag)) << "the same node";
    EXPECT_FALSE(SGJsonNode::Equals(flag, SGJsonBool::Create(true))) << "a Bool equals only a plain boolean";
    EXPECT_TRUE(SGJsonNode::Equals(flag, true));
    EXPECT_TRUE(SGJsonNode::Equals(SGJsonNull::CreateOrGet(), placeholder)) << "both null-like";
    EXPECT_TRUE(SGJsonNode::Equals(nullptr, placeholder));
    // A placeholder is null-like and so differs from 0, although ValueOf turns it into 0 below;
    // testing for a missing key by comparing with 0 would not work.
    EXPECT_FALSE(SGJsonNode::Equals(placeholder, 0));
    const Ptr object = SGJsonObject::Create();
    EXPECT_FALSE(SGJsonNode::Equals(object, SGJsonObject::Create())) << "containers equal only themselves";
    EXPECT_EQ(SGJsonNode::ToText(placeholder), std::nullopt);
    EXPECT_EQ(SGJsonNode::ValueOf<std::int32_t>(placeholder), 0);
    EXPECT_EQ(placeholder->Value(), "") << "ValueOf a placeholder attaches nothing";
}

TEST(SGJsonDepth, HostileNestingNeverUsesTheCallStack) {
    // With one call frame for each level, 300000 levels would overrun a usual thread stack, so
    // parsing, printing, cloning and destroying must all keep their own list of pending nodes.
    constexpr std::size_t kDepth = 300000;
    // Unclosed: the innermost open container comes back (holding nothing).
    EXPECT_EQ(SGJson::Parse(std::string(kDepth, '['))->ToString(), "[]");

    const std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    Ptr deep = SGJson::Parse(arrays);
    EXPECT_EQ(deep->ToString(), arrays);
    // The copy is printed after the original has been released, which also shows that the two
    // trees share no nodes.
    const Ptr copy = deep->Clone();
    deep.reset();  // destruction walks iteratively too
    EXPECT_EQ(copy->ToString().size(), arrays.size());

    std::string objects;
    // Objects go through their own code for keys, so they get a run of 100000 levels; the text has
    // no white space and must come back character for character.
    for (std::size_t i = 0; i < kDepth / 3; ++i) objects += "{\"k\":";
    objects += "1";
    objects += std::string(kDepth / 3, '}');
    EXPECT_EQ(Reprint(objects), objects);
}

}  // namespace
