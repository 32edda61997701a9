#include "engine/ComponentMemo.h"

#include "engine/detail/ChangeClocks.h"
#include "engine/detail/World.h"

namespace engine::detail {

// With the clock unchanged, every object holds the components it held at the look, in the same order.
// Components ahead of the found one were either not a T or already being destroyed, which they stay;
// so only the found one's own destroy can change the answer.
bool ComponentMemoHolds(const Component* found, uint64_t clock) {
    if (clock != Changes().componentLists) return false;
    return found == nullptr || World::LookupVisible(*found);
}

uint64_t ComponentListsClock() {
    return Changes().componentLists;
}

}  // namespace engine::detail
