#pragma once
// RoutineExtension: stopping a routine handle that may be null. Main thread only.
#include "engine/Component.h"
#include "engine/Routine.h"

class RoutineExtension final {
public:
    RoutineExtension() = delete;

    // Stops `routine` on `component` unless the handle is null (an ended routine is ignored).
    static void StopIfNotNull(engine::RoutineHandle routine, engine::Component& component) {
        if (!routine.IsNull()) component.StopRoutine(routine);
    }
};
