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

    template <class F>
    void ForEach(F&& visit) {
        Settle();
        iterating_ = true;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = entries_[i].component;
            if (c != nullptr) visit(c);
        }
        iterating_ = false;
        Settle();
    }

    size_t Size() const;
    void Clear();

private:
    struct Entry {
        Component* component;
        int32_t order;
        uint64_t sequence;
    };
    static bool Less(const Entry& a, int32_t order, uint64_t sequence) {
        return a.order != order ? a.order < order : a.sequence < sequence;
    }
    std::vector<Entry>::iterator Find(int32_t order, uint64_t sequence);
    void Settle();

    std::vector<Entry> entries_;
    std::vector<Entry> parked_;
    size_t tombstones_ = 0;
    bool iterating_ = false;
};

}  // namespace engine::detail
