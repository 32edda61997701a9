#include "engine/detail/UpdateList.h"

#include <algorithm>

namespace engine::detail {

std::vector<UpdateList::Entry>::iterator UpdateList::Find(int32_t order, uint64_t sequence) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), 0,
                               [&](const Entry& e, int) { return Less(e, order, sequence); });
    if (it != entries_.end() && it->order == order && it->sequence == sequence) return it;
    return entries_.end();
}

void UpdateList::Add(Component* component, int32_t order, uint64_t sequence) {
    auto it = Find(order, sequence);
    if (it != entries_.end()) {
        if (it->component == nullptr) --tombstones_;
        it->component = component;  // revive a tombstone in place
        return;
    }
    if (iterating_) {
        parked_.push_back({component, order, sequence});
        return;
    }
    auto pos = std::lower_bound(entries_.begin(), entries_.end(), 0,
                                [&](const Entry& e, int) { return Less(e, order, sequence); });
    entries_.insert(pos, {component, order, sequence});
}

void UpdateList::Remove(int32_t order, uint64_t sequence) {
    auto it = Find(order, sequence);
    if (it != entries_.end()) {
        if (it->component != nullptr) {
            it->component = nullptr;
            ++tombstones_;  // compacted by the next walk
        }
        return;
    }
    std::erase_if(parked_, [&](const Entry& e) { return e.order == order && e.sequence == sequence; });
}

void UpdateList::Settle() {
    if (tombstones_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        tombstones_ = 0;
    }
    if (!parked_.empty()) {
        const auto cmp = [](const Entry& a, const Entry& b) { return Less(a, b.order, b.sequence); };
        std::sort(parked_.begin(), parked_.end(), cmp);
        const size_t middle = entries_.size();
        entries_.insert(entries_.end(), parked_.begin(), parked_.end());
        std::inplace_merge(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(middle),
                           entries_.end(), cmp);
        parked_.clear();
    }
}

size_t UpdateList::Size() const {
    return entries_.size() - tombstones_ + parked_.size();
}

void UpdateList::Clear() {
    entries_.clear();
    parked_.clear();
    tombstones_ = 0;
}

}  // namespace engine::detail
