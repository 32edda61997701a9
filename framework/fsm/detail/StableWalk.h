#pragma once
// WalkStable: visits the elements of a vector that a visit may change (elements removed, inserted or
// appended by the visit itself), without copying the vector.
//
// Contract: every element present when the walk starts and not removed before its turn is visited once,
// in order; an element removed during the walk is not visited after its removal; elements appended
// during the walk are visited in it. The visit gets its own copy of the element, so a shared_ptr or a
// handle stays valid while it runs.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Nimbo::FsmSystem::detail {

template <class T, class Visit>
void WalkStable(std::vector<T>& items, Visit&& visit) {
    size_t index = 0;
    while (index < items.size()) {
        T item = items[index];
        visit(item);
        if (index < items.size() && items[index] == item) {
            ++index;
            continue;
        }
        // The vector changed under the visit: go on after wherever this element stands now (looking
        // forwards first, then backwards, so a duplicate further away is not taken for it), or at the
        // same index when it was removed.
        const size_t start = std::min(index, items.size());
        const auto forward = std::find(items.begin() + static_cast<std::ptrdiff_t>(start), items.end(), item);
        if (forward != items.end()) {
            index = static_cast<size_t>(forward - items.begin()) + 1;
            continue;
        }
        for (size_t back = start; back-- > 0;) {
            if (items[back] == item) {
                index = back + 1;
                break;
            }
        }
    }
}

}  // namespace Nimbo::FsmSystem::detail
