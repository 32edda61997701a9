/*
 * Runs one queued task and signals its completion through an event that copies of the runner
 * share.
 */
#include "framework/pryne/ActionRunner.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "framework/common/ExceptionText.h"

namespace Pryne::Tasks {
ActionRunner::ActionRunner(Action actionToRun, std::shared_ptr<IRunnable> runnableToRun, bool triggerEvent)
    : action(std::move(actionToRun)), runnable(std::move(runnableToRun)) {
    // Created once here, so waiting on one copy ends when another copy runs.
    if (triggerEvent) mres = std::make_shared<runtime::ManualResetEvent>();
}

void ActionRunner::Run() const {
    try {
        // The action wins when both are given; with neither, Run only sets the signal.
        if (!action.IsEmpty()) {
            action();
        } else if (runnable) {
            runnable->Run();
        }
    } catch (...) {
        engine::Log::Warning(Nimbo::DescribeError(std::current_exception()));
    }
    if (mres) mres->Set();
}

void ActionRunner::Wait() const {
    if (mres) mres->Wait();
}

void ActionRunner::Release() const {
    if (mres) mres->Set();
}

}  // namespace Pryne::Tasks
