#pragma once
// Internal to engine_physics: whether any live PhysicsHooks wants stay events. With none, no shape can
// have a stay listener, so the contact delivery need not look at any object's components to know.
#include "engine/physics/PhysicsHooks.h"

namespace engine::detail {

struct StayListeners {
    static void Born(PhysicsHooks& hooks);
    static void Gone(PhysicsHooks& hooks);
    // Asks the hooks made since the last call; true while one that wants stays is alive (destroyed or
    // not yet, attached or not).
    static bool AnyAlive();
};

}  // namespace engine::detail
