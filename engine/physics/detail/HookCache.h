#pragma once
// Internal to engine_physics (held by Shape and the world's shape records).
#include <cstddef>
#include <vector>

#include "engine/ObjectId.h"

namespace engine {
class PhysicsHooks;
}

namespace engine::detail {

// The PhysicsHooks components of an object, remembered with the state of the component list they were
// read from. Components are only ever appended or removed, so (count, id of the last) changes with every
// change of the list; a component's WantsStayEvents never changes.
struct HookCache {
    struct Entry {
        ObjectId component;
        PhysicsHooks* hooks;
        bool stays;
    };
    size_t count = static_cast<size_t>(-1);
    ObjectId last;
    bool any = false;  // one of them wants stay events
    std::vector<Entry> hooks;
};

}  // namespace engine::detail
