// The slot map under objects, routines, tweens and physics records: keys read dead once their value is
// gone, released slots are reused last-released first, and a slot whose generation ran out is retired.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/detail/SlotMap.h"

namespace engine::test {
namespace {

using detail::SlotKey;
using detail::SlotMap;

TEST(SlotMapTest, KeysReadDeadAfterEraseAndSlotsAreReusedLastReleasedFirst) {
    SlotMap<std::string> map;
    EXPECT_EQ(map.Find(SlotKey{}), nullptr) << "the null key names nothing";
    const SlotKey a = map.Insert("a");
    const SlotKey b = map.Insert("b");
    EXPECT_EQ(a.index, 1u) << "index 0 is the null key";
    EXPECT_EQ(*map.Find(a), "a");
    EXPECT_EQ(map.Count(), 2u);

    EXPECT_TRUE(map.Erase(a));
    EXPECT_FALSE(map.Erase(a)) << "erasing twice is refused";
    EXPECT_EQ(map.Find(a), nullptr);
    // Lookup by bare index must also find nothing while the slot is empty.
    EXPECT_EQ(map.FindAt(a.index), nullptr);
    const SlotKey c = map.Insert("c");
    EXPECT_EQ(c.index, a.index) << "the released slot is reused";
    EXPECT_NE(c.generation, a.generation);
    EXPECT_EQ(map.Find(a), nullptr) << "an old key never names the new value";
    EXPECT_EQ(*map.Find(c), "c");
    EXPECT_EQ(map.KeyAt(c.index), c);
    EXPECT_EQ(*map.FindAt(b.index), "b");
    // An index past the end gives the null key instead of reading outside the map.
    EXPECT_EQ(map.KeyAt(99), SlotKey{});
    // Three inserts used only slots 1 and 2, since "c" took over the slot of "a"; with the null
    // index 0 the limit is 3.
    EXPECT_EQ(map.IndexLimit(), 3u);
}

TEST(SlotMapTest, ASlotWhoseGenerationRanOutIsRetired) {
    // An 8-bit generation ends at 255, so a slot can be worn out in a short loop.
    SlotMap<int, false, uint8_t> map;
    SlotKey key = map.Insert(0);
    const uint32_t index = key.index;
    std::vector<SlotKey> old;
    // Each round frees the slot and takes it again under a new generation, keeping the outgoing
    // key. The loop ends with the last generation, 255, still in use, and the erase after it
    // exhausts the slot.
    while (key.generation < 255) {
        old.push_back(key);
        ASSERT_TRUE(map.Erase(key));
        key = map.Insert(1);
        ASSERT_EQ(key.index, index);
    }
    ASSERT_TRUE(map.Erase(key));
    const SlotKey next = map.Insert(2);
    EXPECT_NE(next.index, index) << "the exhausted slot is not reused";
    EXPECT_EQ(map.Find(key), nullptr);
    // Had the generation wrapped round, one of these early keys could match again.
    for (const SlotKey& k : old) EXPECT_EQ(map.Find(k), nullptr);
    EXPECT_EQ(map.Count(), 1u);
}

TEST(SlotMapTest, TheOldValueIsDestroyedAfterItsKeyReadsDead) {
    // Looks up its own key from its destructor, which shows what the map answers while the value
    // is being destroyed.
    struct Probe {
        SlotMap<std::unique_ptr<Probe>>* map = nullptr;
        SlotKey self;
        bool* sawDead = nullptr;
        ~Probe() {
            if (map != nullptr) *sawDead = map->Find(self) == nullptr;
        }
    };
    SlotMap<std::unique_ptr<Probe>> map;
    bool sawDead = false;
    const SlotKey key = map.Insert(std::make_unique<Probe>());
    // Refers to the Probe itself, not to the pointer in the slot. It can be filled in only now,
    // because its key exists only after the insert.
    Probe& probe = **map.Find(key);
    probe.map = &map;
    probe.self = key;
    probe.sawDead = &sawDead;
    map.EraseAt(key.index);
    EXPECT_TRUE(sawDead);
}

TEST(SlotMapTest, StableAddressesSurviveLaterInserts) {
    // The second argument asks for values that stay in place as the map grows.
    SlotMap<std::string, true> map;
    const SlotKey first = map.Insert("first");
    const std::string* address = map.Find(first);
    for (int i = 0; i < 1000; ++i) (void)map.Insert(std::to_string(i));
    EXPECT_EQ(map.Find(first), address);
}

}  // namespace
}  // namespace engine::test
