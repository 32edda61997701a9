// Large seeded random trees through print → parse → print, at the JSON level and through a whole save
// database (every node type, object nodes nested deep and wide, removals) and a restart.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonArray.h"
#include "data/SaveGame/SGJsonBool.h"
#include "data/SaveGame/SGJsonNull.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SGJsonString.h"
#include "runtime/BigInteger.h"
#include "runtime/DateTime.h"
#include "runtime/Decimal.h"
#include "tests/data/SaveTestSupport.h"

namespace {

using namespace Nimbo::SaveGameSystem;
using namespace SaveTest;

// Source of all random choices in both tests. Every draw moves the one engine on, so adding,
// dropping or reordering a call changes everything generated after it for the same seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t Bits() { return engine_(); }
    // 0 .. bound-1
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Bits() % bound); }
    // Below(100) gives 0 to 99, so 20 is true for the draws 0 to 19, 0 is never true and 100
    // always is.
    bool Chance(std::size_t percent) { return Below(100) < percent; }

    // Texts with every kind of character the escaper and the reader treat apart.
    std::string Text() {
        // Multi-byte characters are whole entries, so pieces joined in any order remain valid
        // UTF-8. Entries such as "true" and "1e5" look like JSON values but have to come back as
        // text.
        static const char* const kPieces[] = {"a",
                                              "Z",
                                              "7",
                                              " ",
                                              "\"",
                                              "\\",
                                              "/",
                                              "\b",
                                              "\f",
                                              "\n",
                                              "\r",
                                              "\t",
                                              "\x01",
                                              "\x1F",
                                              "{",
                                              "]",
                                              ":",
                                              ",",
                                              "//",
                                              "\xC3\xA9",
                                              "\xE4\xB8\xAD",
                                              "\xF0\x9F\x98\x80",
                                              "\xEF\xBB\xBF",
                                              "true",
                                              "null",
                                              "-12.5",
                                              "1e5"};
        std::string text;
        // 0 to 11 pieces, so the text can be empty, and in bytes it can be longer than 11.
        const std::size_t length = Below(12);
        for (std::size_t i = 0; i < length; ++i) text += kPieces[Below(std::size(kPieces))];
        return text;
    }

    // Picks one of five families of numbers with equal chance, since uniformly random bits alone
    // would hardly ever give whole numbers or short decimals.
    double Double() {
        switch (Below(5)) {
            case 0:
                return static_cast<double>(static_cast<std::int32_t>(Bits()));
            case 1: {
                // Any bit pattern taken as a double, which reaches very large, very small and
                // subnormal values. NaN and infinity become 0.5 here, as case 3 produces them on
                // purpose.
                const double value = std::bit_cast<double>(Bits());
                return std::isfinite(value) ? value : 0.5;
            }
            case 2:
                // At most three decimals, from 0 to 999.999.
                return static_cast<double>(Bits() % 1000000) / 1000.0;
            case 3:
                return Chance(50) ? std::nan("") : -std::numeric_limits<double>::infinity();
            default:
                // The shift keeps the upper 44 bits with their sign. The division is done in float
                // and widened only afterwards, so the double carries a float's rounding.
                return static_cast<double>(static_cast<float>(static_cast<std::int64_t>(Bits()) >> 20) /
                                           7.0f);
        }
    }

    float Float() {
        // Same method as case 1 of Double, with 32 bits; NaN and infinity become -0.25, so a
        // caller that wants NaN has to pass it itself.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(Bits()));
        return std::isfinite(value) ? value : -0.25f;
    }

private:
    std::mt19937_64 engine_;
};

SGJsonNode::Ptr RandomJson(Random& random, int depth) {
    // Kinds 0 and 1 are the containers. With depth used up, 2 + Below(4) gives only 2 to 5, the
    // leaves, and this ends the recursion.
    const std::size_t kind = depth <= 0 ? 2 + random.Below(4) : random.Below(6);
    switch (kind) {
        case 0: {
            auto object = SGJsonObject::Create();
            const std::size_t count = random.Below(9);
            for (std::size_t i = 0; i < count; ++i) object->Set(random.Text(), RandomJson(random, depth - 1));
            return object;
        }
        case 1: {
            auto array = SGJsonArray::Create();
            const std::size_t count = random.Below(9);
            for (std::size_t i = 0; i < count; ++i) array->Add(RandomJson(random, depth - 1));
            return array;
        }
        case 2:
            return SGJsonString::Create(random.Text());
        case 3:
            return SGJsonNumber::Create(random.Double());
        case 4:
            // Passed as a 64-bit integer, not as a double, so the trees also hold whole numbers
            // beyond 2^53 that a double could not keep exactly.
            return SGJsonNode::From(static_cast<std::int64_t>(random.Bits()));
        default:
            if (random.Chance(50)) return SGJsonNull::CreateOrGet();
            return SGJsonBool::Create(random.Chance(50));
    }
}

// Trees are compared through their printed text, not node by node. The first compact print is the
// reference, and the parsed tree, the indented print parsed again, and a clone of the parsed tree
// must all print to it.
TEST(SaveRoundTrip, RandomJsonTreesPrintParseAndPrintToTheSameText) {
    Random random(20240305);
    std::size_t total = 0;
    for (int tree = 0; tree < 20; ++tree) {
        auto root = SGJsonObject::Create();
        for (int i = 0; i < 100; ++i)
            root->Set("k" + std::to_string(i) + random.Text(), RandomJson(random, 8));
        const std::string text = root->ToString();
        total += text.size();
        const SGJsonNode::Ptr back = SGJson::Parse(text);
        ASSERT_EQ(back->ToString(), text) << "tree " << tree;
        // Parsing has to drop the added white space while keeping the white space inside strings;
        // otherwise the compact print would differ.
        ASSERT_EQ(SGJson::Parse(root->ToString(3))->ToString(), text) << "indented, tree " << tree;
        ASSERT_EQ(back->Clone()->ToString(), text) << "clone, tree " << tree;
    }
    // Summed over all 20 trees, so they must average more than 50,000 characters. It catches a
    // change to the generator that leaves the trees nearly empty.
    EXPECT_GT(total, 1000000u) << "large enough to matter";
}

// Fills `holder` with random children of every type; object children recurse until `depth` runs out.
void FillSaveTree(Random& random, ChildNodeHolder& holder, int depth, std::size_t& objects) {
    // The test starts at depth 6, so the root gets 60 children and every level below it 2 to 11.
    const std::size_t count = depth >= 6 ? 60 : 2 + random.Below(10);  // wide at the top, deep below
    for (std::size_t i = 0; i < count; ++i) {
        // An empty string stands for "no key given" and leads to the AddChild overload without a
        // name. The index in the other keys sets siblings apart even where the random text is the
        // same.
        const std::string key = random.Chance(20) ? std::string() : "c" + std::to_string(i) + random.Text();
        const std::shared_ptr<SGNode> child = key.empty() ? holder.AddChild() : holder.AddChild(key);
        // With depth left, 11, 12 and 13 fall to the default branch, so 3 in 14 children become
        // object nodes. At depth 0 the draw ends at 10, the default branch is out of reach and the
        // recursion stops.
        switch (random.Below(depth > 0 ? 14 : 11)) {
            case 0:
                child->SetString(random.Text());
                break;
            case 1:
                child->SetInt(static_cast<std::int32_t>(random.Bits()));
                break;
            case 2:
                child->SetFloat(random.Chance(10) ? std::numeric_limits<float>::quiet_NaN() : random.Float());
                break;
            case 3:
                child->SetLong(static_cast<std::int64_t>(random.Bits()));
                break;
            case 4:
                // The divisor runs from 1 to 100000 and so is never zero; most quotients have long
                // fractions that exercise the decimal's digits.
                child->SetDecimal(runtime::Decimal(static_cast<std::int64_t>(random.Bits())) /
                                  runtime::Decimal(static_cast<std::int64_t>(1 + random.Below(100000))));
                break;
            case 5:
                child->SetBool(random.Chance(50));
                break;
            case 6: {
                // Starts from a signed 64-bit number, which decides the sign, and multiplies it by
                // up to three unsigned 64-bit ones, so many values go far beyond any built-in
                // integer.
                runtime::BigInteger big = static_cast<std::int64_t>(random.Bits());
                for (std::size_t k = random.Below(4); k > 0; --k)
                    big = big * runtime::BigInteger(random.Bits());
                child->SetBigInt(big);
                break;
            }
            case 7:
                // The remainder keeps the ticks between 0 and one below kMaxTicks.
                child->SetDateTime(runtime::DateTime(
                    static_cast<std::int64_t>(random.Bits() % runtime::DateTime::kMaxTicks)));
                break;
            case 8:
                // The day is fixed at 1, which exists in every month.
                child->SetDate(runtime::DateTime(2000 + static_cast<int>(random.Below(50)),
                                                 1 + static_cast<int>(random.Below(12)), 1));
                break;
            case 9:
                child->SetTime(runtime::DateTime(2000, 1, 1, static_cast<int>(random.Below(24)), 0, 59));
                break;
            case 10:
                break;  // stays Undefined
            default:
                ++objects;
                FillSaveTree(random, *child, depth - 1, objects);
                if (random.Chance(10)) child->SetInt(1);  // an object node holding a value keeps its children
                break;
        }
    }
    // Removals leave freed places that later keys take.
    if (random.Chance(40) && holder.ChildCount() > 1) holder.DeleteChildAt(static_cast<int>(random.Below(2)));
    // Comes after the deletion so that it can take a freed place. The prefix keeps it apart from
    // the "c" keys above, and the node is left without a value.
    if (random.Chance(30)) (void)holder.AddChild("late" + random.Text());
}

TEST(SaveRoundTrip, RandomSaveTreesSurviveARestartDocumentForDocument) {
    Random random(7);
    SaveFixture f;
    std::size_t objects = 0;
    FillSaveTree(random, *f.db, 6, objects);
    // Makes sure that the seed gave enough object nodes for the walk below to mean something.
    ASSERT_GT(objects, 100u);
    f.Save();

    const auto again = f.Reopen();
    // Checks the root document, which the walk below does not cover as it starts from the root's
    // children.
    EXPECT_EQ(again->ToJson(), f.storage->DatabaseText());
    // Walk every object node of the reopened tree (reading its document on first use): each prints its
    // document back exactly as it was stored, so every value, type, id and key order came back.
    std::size_t compared = 0;
    // An explicit stack in place of recursion; the last node pushed is visited first, and the
    // order does not matter to the checks.
    std::vector<std::shared_ptr<SGNode>> pending;
    for (const auto& node : again->GetEnumerableExactOrder()) pending.push_back(node);
    while (!pending.empty()) {
        const std::shared_ptr<SGNode> node = pending.back();
        pending.pop_back();
        // A node without an id has no document of its own to compare.
        if (!node->HasNodeId()) continue;
        // Has to come before the children are listed at the end of the loop, as they are read from
        // this node's document.
        node->InitializeIfNot();
        ASSERT_EQ(node->ToJson(), f.NodeText(node->NodeId())) << "node " << node->NodeId();
        ++compared;
        for (const auto& child : node->GetEnumerableExactOrder()) pending.push_back(child);
    }
    // Equality means that the walk reached every stored document and that removed nodes left none
    // behind. `objects` would not do here, since it also counts nodes that were deleted again
    // while the tree was filled.
    EXPECT_EQ(compared, f.storage->NodeIds().size());
}

}  // namespace
