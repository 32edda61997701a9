/*
 * Keeps component pointers and their keys in two parallel arrays sorted by key, so that a walk can
 * read the pointers alone. Add and Remove find a key by binary search; during a walk they only
 * write in place or use parked_, because ForEach holds raw pointers into components_. Settle,
 * called by ForEach before and after the walk, squeezes out the nulled entries and merges the
 * parked ones.
 */
#include "engine/detail/UpdateList.h"

#include <algorithm>

namespace engine::detail {

// A tombstone keeps its key, so it is found here like a live entry; Add depends on that to revive
// it.
size_t UpdateList::Find(const Key& key) const {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, Less);
    if (it != keys_.end() && it->order == key.order && it->sequence == key.sequence)
        return static_cast<size_t>(it - keys_.begin());
    return keys_.size();
}

void UpdateList::Add(Component* component, int32_t order, uint64_t sequence) {
    const Key key{order, sequence};
    if (const size_t i = Find(key); i != keys_.size()) {
        if (components_[i] == nullptr) --tombstones_;
        components_[i] = component;  // revive a tombstone in place
        return;
    }
    if (iterating_) {
        parked_.push_back({component, key});
        return;
    }
    const auto pos = std::lower_bound(keys_.begin(), keys_.end(), key, Less);
    const auto offset = pos - keys_.begin();
    keys_.insert(pos, key);
    components_.insert(components_.begin() + offset, component);
}

void UpdateList::Remove(int32_t order, uint64_t sequence) {
    const Key key{order, sequence};
    if (const size_t i = Find(key); i != keys_.size()) {
        if (components_[i] != nullptr) {
            components_[i] = nullptr;
            ++tombstones_;  // compacted by the next walk
        }
        return;
    }
    // Not in the arrays, so the entry can only have been added during the current walk, which
    // never reads parked_.
    std::erase_if(parked_,
                  [&](const Parked& p) { return p.key.order == order && p.key.sequence == sequence; });
}

void UpdateList::Settle() {
    if (tombstones_ > 0) {
        // Slides live entries down over the tombstones, keeping their order: A, null, C becomes A,
        // C with kept = 2.
        size_t kept = 0;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (components_[i] == nullptr) continue;
            components_[kept] = components_[i];
            keys_[kept] = keys_[i];
            ++kept;
        }
        components_.resize(kept);
        keys_.resize(kept);
        tombstones_ = 0;
    }
    if (!parked_.empty()) {
        std::sort(parked_.begin(), parked_.end(),
                  [](const Parked& a, const Parked& b) { return Less(a.key, b.key); });
        // Merge from the back: entries ahead of the first parked key stay where they are.
        size_t from = keys_.size();
        size_t parked = parked_.size();
        // With keys 1, 4, 6 and parked key 3, entries 6 and 4 each shift up one place, 3 lands at
        // index 1 and the loop ends without touching 1.
        size_t to = from + parked;
        keys_.resize(to);
        components_.resize(to);
        while (parked > 0) {
            const Parked& next = parked_[parked - 1];
            --to;
            if (from > 0 && Less(next.key, keys_[from - 1])) {
                --from;
                keys_[to] = keys_[from];
                components_[to] = components_[from];
            } else {
                keys_[to] = next.key;
                components_[to] = next.component;
                --parked;
            }
        }
        parked_.clear();
    }
}

size_t UpdateList::Size() const {
    return components_.size() - tombstones_ + parked_.size();
}

void UpdateList::Clear() {
    components_.clear();
    keys_.clear();
    parked_.clear();
    tombstones_ = 0;
}

}  // namespace engine::detail
