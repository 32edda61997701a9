#pragma once
// BehaviourExtension: a one-shot timer run as a routine of a component (it ends with the component's
// routines: stopped, object deactivated or destroyed). Main thread only.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

class BehaviourExtension final {
public:
    BehaviourExtension() = delete;

    // Calls `action` after `time` seconds of scaled time (real time when `realTime`). With a time of 0
    // the action runs at once, inside this call.
    [[nodiscard]] static engine::RoutineHandle StartTimer(engine::Component& component, float time,
                                                          std::function<void()> action, bool realTime);
};
