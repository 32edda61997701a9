#pragma once
// Pryne::Tasks::ActionRunner: one queued main-thread task: an action, or (when the action is empty) a
// runnable, plus an optional completion signal a waiting thread blocks on. A small value, copied into the
// task lists. Thread-safe to copy; Run() runs on the draining thread, Wait() on any other.
#include <memory>

#include "runtime/Callback.h"
#include "runtime/ManualResetEvent.h"

namespace Pryne::Tasks {

class IRunnable {
public:
    virtual ~IRunnable() = default;
    virtual void Run() = 0;
};

class ActionRunner {
public:
    using Action = runtime::Callback<void()>;

    ActionRunner(Action action, std::shared_ptr<IRunnable> runnable, bool triggerEvent = false);

    // Runs the action, or else the runnable; an exception is logged as a warning. Then sets the
    // completion signal, if any (also after an exception).
    void Run() const;
    // Blocks until the signal is set; returns at once when there is none.
    void Wait() const;
    // Releases a waiter without running (the list that held it is gone).
    void Release() const;

    // Same action (same method and target, or the same function object) and the same runnable object.
    bool SameTask(const ActionRunner& other) const {
        return action == other.action && runnable == other.runnable;
    }
    bool HasSignal() const { return mres != nullptr; }

    Action action;
    std::shared_ptr<IRunnable> runnable;
    std::shared_ptr<runtime::ManualResetEvent> mres;
};

}  // namespace Pryne::Tasks
