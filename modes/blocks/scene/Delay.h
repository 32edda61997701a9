#pragma once
// Delay: an action run after a delay, as a routine started on a component
// (component.StartRoutine(Delay::Run(action, 0.3f))). The wait is scaled game time; the action runs once,
// unless the routine ends first (stopped, or its component's object inactive or destroyed). Main thread.
#include <functional>

#include "engine/Routine.h"

namespace BreakMode::Other {

class Delay {
public:
    Delay() = delete;

    static engine::Routine Run(std::function<void()> action, float delaySeconds);
};

}  // namespace BreakMode::Other
