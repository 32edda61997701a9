#pragma once
// Internal: one per-frame pass list (fixed step, update, late update, GUI), sorted by execution order
// then creation order.
//
// Iteration contract: ForEach visits the entries present when it starts, in order. An entry removed
// during the walk becomes a tombstone and is not visited; an entry added during the walk is parked and
// merged after it (first visited by the next walk), except that re-adding an entry removed earlier in the
// same walk revives it in place. Removal is O(log n): tombstones are compacted around each walk.
// Not re-entrant.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

class UpdateList {
public:
    void Add(Component* component, int32_t order, uint64_t sequence);
    void Remove(int32_t order, uint64_t sequence);

    // C is Component, named as a parameter so that only the caller needs it complete.
    template <class F, class C = Component>
    void ForEach(F&& visit) {
        if (NeedsSettling()) Settle();
        iterating_ = true;
        // The array is not reallocated during the walk (additions are parked), only written in place, so
        // each entry is read when its turn comes.
        Component* const* item = components_.data();
        Component* const* const end = item + components_.size();
        // A hook reads the component's first line (its vtable pointer) and, mostly, the fields of its
        // class, which start after the engine's; ask for both a few components ahead. The first loop
        // stops where the lookahead would leave the array, so it tests no bound of its own, and a
        // tombstone ahead is prefetched like any entry (a prefetch never faults; the address is formed
        // as an integer, so no null pointer is offset).
        Component* const* const prefetchingEnd =
            components_.size() > kPrefetchAhead ? end - kPrefetchAhead : item;
        for (; item < prefetchingEnd; ++item) {
            const auto ahead = reinterpret_cast<std::uintptr_t>(item[kPrefetchAhead]);
            __builtin_prefetch(reinterpret_cast<const void*>(ahead));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead + sizeof(C)));
            if (Component* c = *item) visit(c);
        }
        for (; item < end; ++item)
            if (Component* c = *item) visit(c);
        iterating_ = false;
        if (NeedsSettling()) Settle();
    }

    size_t Size() const;
    void Clear();

private:
    static constexpr size_t kPrefetchAhead = 8;
    struct Key {
        int32_t order;
        uint64_t sequence;
    };
    struct Parked {
        Component* component;
        Key key;
    };
    static bool Less(const Key& a, const Key& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }
    // Index of the entry with `key`, or keys_.size().
    size_t Find(const Key& key) const;
    // Tested inline: most walks find nothing to compact or merge, and a pass runs four times a frame.
    bool NeedsSettling() const { return tombstones_ != 0 || !parked_.empty(); }
    void Settle();

    // Entry i is (components_[i], keys_[i]), sorted by key; a tombstone has a null component. The walk
    // reads only the component pointers, packed side by side.
    std::vector<Component*> components_;
    std::vector<Key> keys_;
    std::vector<Parked> parked_;
    size_t tombstones_ = 0;
    bool iterating_ = false;
};

}  // namespace engine::detail
