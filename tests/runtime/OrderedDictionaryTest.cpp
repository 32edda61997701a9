/*
 * Checks that OrderedDictionary and OrderedSet enumerate by slot: a removal leaves a hole, the
 * hole freed last is filled first, and a new key goes to the end once no hole is left. Short
 * scripts run by RunScript build a state and Keys flattens it into a string to compare, while
 * CheckAgainstModel replays random operations on a plain vector and a stack of freed indexes. The
 * remaining tests cover lookups, changes during a walk, the lifetime of values, copies and moves,
 * and iterators that write through to the map.
 */
#include "runtime/OrderedDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/OrderedSet.h"

namespace {

using runtime::CollectionModifiedException;
using runtime::OrderedDictionary;
using runtime::OrderedSet;

template <class Map>
std::string Keys(const Map& map) {
    // Keys are joined without a separator, so the string's length equals the entry count only
    // while keys are one letter long, which the slot-order test relies on.
    std::string out;
    for (const auto& [key, value] : map) out += key;
    return out;
}

// Runs a script of space-separated steps: "+k" adds key k (value: its step number), "-k" removes it,
// "=k" sets k (adds or overwrites), "clear" empties, "reserve" grows the capacity.
void RunScript(OrderedDictionary<std::string, int>& map, const std::string& script) {
    std::istringstream steps(script);
    std::string step;
    int number = 0;
    while (steps >> step) {
        // Counts "clear" and "reserve" too, so a value tells the position of its step from 1: in
        // "+a +b +c -b =c" the last step stores 5 under c.
        ++number;
        if (step == "clear") {
            map.Clear();
        } else if (step == "reserve") {
            // In the script that uses it, two entries are left after two removals, so this asks
            // for 1002 while two freed slots are still waiting.
            map.Reserve(map.Count() + 1000);
        } else if (step[0] == '+') {
            map.TryAdd(step.substr(1), number);
        } else if (step[0] == '-') {
            map.Remove(step.substr(1));
        } else if (step[0] == '=') {
            map.Set(step.substr(1), number);
        }
    }
}

TEST(OrderedDictionary, EnumeratesInSlotOrderReusingTheLastFreedSlotFirst) {
    struct Case {
        const char* script;
        const char* order;
    };
    // Slots count from 0. Emptying a, b, c in that order frees 0, 1, 2, so x takes 2 and y takes
    // 1; slot 0 stays a hole and the walk reads "yx".
    const Case cases[] = {
        {"", ""},
        {"+a +b +c", "abc"},
        {"+a +b +c -b +d", "adc"},                    // a freed place is taken by the next key
        {"+a +b +c +d -b -d +x +y", "aycx"},          // last freed first: x takes d's place, y takes b's
        {"+a +b +c -a -b -c +x +y", "yx"},            // emptied by removals: places are still remembered
        {"+a +b +c -b +b", "abc"},                    // a key removed and added back takes its old place
        {"+a +b +c -a +d +e", "dbce"},                // once the freed places are used, keys go to the end
        {"+a +b +c -b clear +x +y", "xy"},            // Clear forgets every place
        {"+a +b +a +b", "ab"},                        // adding a present key changes nothing
        {"+a +b +c =b =d", "abcd"},                   // overwriting keeps the place; a new key is appended
        {"+a +b +c +d -b -c reserve +x +y", "ayxd"},  // growing keeps slots and the free list
        {"-a +a", "a"},                               // removing an absent key frees nothing
    };
    for (const auto& c : cases) {
        OrderedDictionary<std::string, int> map;
        RunScript(map, c.script);
        EXPECT_EQ(Keys(map), c.order) << c.script;
        // Holes must not be counted: the "yx" case has used three slots but holds two entries.
        EXPECT_EQ(map.Count(), std::string(c.order).size()) << c.script;
    }
}

TEST(OrderedDictionary, LookupsSeeExactlyTheKeysPresent) {
    OrderedDictionary<std::string, int> map;
    RunScript(map, "+a +b +c -b =c");
    int value = -1;
    EXPECT_TRUE(map.TryGetValue("c", value));
    EXPECT_EQ(value, 5);
    // Put back to -1 because the earlier lookup left 5 here, and an untouched output could not be
    // told from that.
    value = -1;
    EXPECT_FALSE(map.TryGetValue("b", value));
    EXPECT_EQ(value, -1) << "a failed lookup leaves the output untouched";
    EXPECT_TRUE(map.ContainsKey("a"));
    EXPECT_FALSE(map.ContainsKey("b"));
    ASSERT_NE(map.Find("a"), nullptr);
    EXPECT_EQ(*map.Find("a"), 1);
    EXPECT_EQ(map.Find("zz"), nullptr);
    // The key b had the slot between a and c, so the three-letter key lands there and Keys gives
    // "a" + "new" + "c".
    EXPECT_EQ(map["new"], 0) << "operator[] adds a value-initialised entry";
    EXPECT_EQ(Keys(map), "anewc") << "operator[] adds into the freed slot";
}

// Collisions must not disturb the order rule: every key in one bucket chain.
struct OneBucket {
    // Which constant is returned does not matter, only that it is the same for every key: entries
    // can then be told apart by key equality alone.
    std::size_t operator()(int) const noexcept { return 7; }
};

// A plain model of the slot rule, checked against the dictionary over a long fixed-seed sequence.
template <class Hash>
void CheckAgainstModel(unsigned seed) {
    OrderedDictionary<int, int, Hash> map;
    // The index is the slot and an empty optional is a hole. The stack of freed indexes has the
    // latest at its back, which is the next one to be reused.
    std::vector<std::optional<std::pair<int, int>>> slots;
    std::vector<std::size_t> freed;
    // The standard fixes the output of mt19937 for a given seed, so a failure reported at some
    // step happens again at that step.
    std::mt19937 random(seed);
    for (int step = 0; step < 4000; ++step) {
        // With 48 keys over 4000 steps, adds and removals meet both present and absent keys. Half
        // the steps add, 7 in 16 remove, and about 1 in 128 clears, some 31 times per run.
        const int key = static_cast<int>(random() % 48);
        const unsigned op = random() % 16;
        // Looked up before the map changes, so it holds the state both return values are judged
        // by. It is not used again after the vector may have grown.
        auto found =
            std::find_if(slots.begin(), slots.end(), [key](const auto& s) { return s && s->first == key; });
        if (op < 8) {
            const bool added = map.TryAdd(key, step);
            // ASSERT macros return from the enclosing function, which must therefore return void;
            // a failure ends this run of the model but not the calling test.
            ASSERT_EQ(added, found == slots.end()) << "step " << step;
            if (added) {
                if (freed.empty()) {
                    slots.emplace_back(std::pair{key, step});
                } else {
                    slots[freed.back()] = std::pair{key, step};
                    freed.pop_back();
                }
            }
        } else if (op < 15) {
            ASSERT_EQ(map.Remove(key), found != slots.end()) << "step " << step;
            if (found != slots.end()) {
                found->reset();
                // The subtraction still gives the right slot after the reset, which empties the
                // optional in place and moves no element.
                freed.push_back(static_cast<std::size_t>(found - slots.begin()));
            }
        } else if (random() % 8 == 0) {
            map.Clear();
            slots.clear();
            freed.clear();
        }
        // Holes are skipped and the rest compared as whole pairs, so a wrong value fails as well
        // as a wrong order.
        std::vector<std::pair<int, int>> expected;
        for (const auto& s : slots) {
            if (s) expected.push_back(*s);
        }
        std::vector<std::pair<int, int>> actual;
        for (const auto& [k, v] : map) actual.emplace_back(k, v);
        ASSERT_EQ(actual, expected) << "step " << step;
        ASSERT_EQ(map.Count(), expected.size());
    }
}

TEST(OrderedDictionary, MatchesTheSlotModelOverLongSequences) {
    CheckAgainstModel<std::hash<int>>(1);
    CheckAgainstModel<OneBucket>(2);
}

TEST(OrderedDictionary, StructuralChangeDuringIterationThrowsAtTheNextAdvance) {
    using Map = OrderedDictionary<std::string, int>;
    struct Case {
        const char* name;
        std::function<void(Map&)> change;
        bool structural;
    };
    const Case cases[] = {
        {"add a new key", [](Map& m) { m.TryAdd("z", 0); }, true},
        {"remove another key", [](Map& m) { m.Remove("a"); }, true},
        {"remove the current key", [](Map& m) { m.Remove("b"); }, true},
        {"clear", [](Map& m) { m.Clear(); }, true},
        {"operator[] of a new key", [](Map& m) { m["z"] = 1; }, true},
        {"add a present key", [](Map& m) { m.TryAdd("a", 9); }, false},
        {"overwrite a present key", [](Map& m) { m.Set("c", 9); }, false},
        {"operator[] of a present key", [](Map& m) { m["a"] = 9; }, false},
        {"remove an absent key", [](Map& m) { m.Remove("zz"); }, false},
    };
    // At "c" the next advance would reach the end, and it must throw all the same instead of
    // finishing quietly. There the case that removes b removes an earlier entry, not the current
    // one.
    for (const char* at : {"b", "c"}) {  // the middle entry and the last one
        for (const auto& c : cases) {
            Map map;
            RunScript(map, "+a +b +c");
            std::string visited;
            const auto walk = [&] {
                for (auto& [key, value] : map) {
                    // The key is recorded and compared before the change runs and not read
                    // afterwards, since removing b or clearing may destroy the entry that the
                    // binding refers to.
                    visited += key;
                    if (key == at) c.change(map);
                }
            };
            if (c.structural) {
                EXPECT_THROW(walk(), CollectionModifiedException) << c.name << " at " << at;
                // For a change at b the walk must have seen exactly "ab": the prefix check rules
                // out skipped or repeated keys, and the last letter shows where it stopped.
                EXPECT_EQ(visited, std::string("abc").substr(0, visited.size())) << c.name;
                EXPECT_EQ(visited.back(), at[0]) << c.name << ": the walk stops right after the change";
            } else {
                EXPECT_NO_THROW(walk()) << c.name << " at " << at;
                EXPECT_EQ(visited, "abc") << c.name;
            }
        }
    }
    try {
        Map map;
        RunScript(map, "+a +b");
        // Removes a and throws on the way to b, so the FAIL below is reached only if the advance
        // let the change pass.
        for (const auto& entry : map) map.Remove(entry.first);
        FAIL() << "expected CollectionModifiedException";
    } catch (const CollectionModifiedException& e) {
        EXPECT_STREQ(e.what(), "Collection was modified; enumeration operation may not execute.");
    }
}

TEST(OrderedDictionary, ValuesLeaveWithTheirKeys) {
    OrderedDictionary<int, std::shared_ptr<int>> map;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    map.TryAdd(1, first);
    map.TryAdd(2, second);
    ASSERT_TRUE(map.Remove(1));
    EXPECT_EQ(first.use_count(), 1) << "a freed slot must not keep its value alive";
    std::shared_ptr<int> taken;
    ASSERT_TRUE(map.Remove(2, taken));
    EXPECT_EQ(taken, second);
    // The two owners are the local variable and the output; a copy left behind in the slot would
    // make three.
    EXPECT_EQ(second.use_count(), 2) << "moved out, not copied";
    EXPECT_FALSE(map.Remove(2, taken));
    EXPECT_EQ(taken, second) << "a failed removal leaves the output untouched";
}

TEST(OrderedDictionary, CopiesKeepOrderAndFreedSlotsMovesLeaveEmpty) {
    OrderedDictionary<std::string, int> map;
    RunScript(map, "+a +b +c +d -b -d");
    // Copied while the slots of b and d are free. A copy that closed the holes would enumerate
    // "acxy" after the same two adds, not "aycx".
    auto copy = map;
    RunScript(map, "+x +y");
    RunScript(copy, "+x +y");
    EXPECT_EQ(Keys(copy), Keys(map));
    EXPECT_EQ(Keys(copy), "aycx");

    auto moved = std::move(map);
    EXPECT_EQ(Keys(moved), "aycx");
    EXPECT_EQ(map.Count(), 0u);  // NOLINT(bugprone-use-after-move): moved-from is empty and usable
    // The slots went with the move, so q starts a fresh order.
    RunScript(map, "+q");
    EXPECT_EQ(Keys(map), "q");
}

TEST(OrderedSet, FollowsTheSameOrderAndIterationRules) {
    OrderedSet<int> set;
    for (int i : {1, 2, 3, 4}) EXPECT_TRUE(set.Add(i));
    EXPECT_FALSE(set.Add(2));
    EXPECT_TRUE(set.Remove(2));
    EXPECT_TRUE(set.Remove(4));
    EXPECT_FALSE(set.Remove(4));
    EXPECT_TRUE(set.Add(5));
    EXPECT_TRUE(set.Add(6));
    // Removing 2 and then 4 frees slots 1 and 3; the repeated removal of 4 frees nothing. So 5
    // takes slot 3, 6 takes slot 1, and the walk gives 1, 6, 3, 5.
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{1, 6, 3, 5}));
    EXPECT_TRUE(set.Contains(6));
    EXPECT_FALSE(set.Contains(2));
    EXPECT_EQ(set.Count(), 4u);
    EXPECT_THROW(
        {
            for (int v : set) {
                if (v == 6) set.Add(7);
            }
        },
        CollectionModifiedException);
    set.Clear();
    set.Add(9);
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{9}));
}

}  // namespace

namespace {

TEST(OrderedDictionary, MutableIteratorsCopyAndWriteThroughToValues) {
    OrderedDictionary<std::string, int> map;
    map.Set("a", 1);
    map.Set("b", 2);
    auto it = map.begin();
    auto copy = it;  // algorithms copy iterators
    // Moves the copy to b while the first iterator stays on a, until the assignment below brings
    // it along.
    ++copy;
    copy->second = 20;
    it = copy;
    EXPECT_EQ(it->first, "b");
    EXPECT_EQ(map["b"], 20);
    OrderedDictionary<std::string, int>::const_iterator asConst = it;
    EXPECT_EQ(asConst->second, 20);
}

}  // namespace
