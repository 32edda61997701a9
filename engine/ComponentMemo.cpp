/*
 * Tells a memo when the World's visible lookup no longer finds a component.
 */
#include "engine/ComponentMemo.h"

#include "engine/detail/World.h"

namespace engine::detail {

bool ComponentDestroyBegun(const Component& found) {
    return !World::LookupVisible(found);
}

}  // namespace engine::detail
