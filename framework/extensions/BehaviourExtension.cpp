/*
 * Runs a callback after an optional single wait, as a coroutine started on the given component.
 */
#include "framework/extensions/BehaviourExtension.h"

#include <utility>

#include "engine/Waits.h"

namespace {

// Parameters are taken by value so that the coroutine keeps its own copies across the wait.
engine::Routine Timer(float time, std::function<void()> action, bool realTime) {
    // Only exactly 0 skips the wait; a negative time still goes through it.
    if (time != 0.0f) {
        if (realTime) {
            co_await engine::WaitRealSeconds{time};
        } else {
            co_await engine::WaitSeconds{time};
        }
    }
    // An empty std::function would throw when called, so a timer without an action just ends.
    if (action) action();
}

}  // namespace

engine::RoutineHandle BehaviourExtension::StartTimer(engine::Component& component, float time,
                                                     std::function<void()> action, bool realTime) {
    return component.StartRoutine(Timer(time, std::move(action), realTime), "StartTimer");
}
