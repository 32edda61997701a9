#include "framework/pryne/ActionRunner.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace Pryne::Tasks {
namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return engine::Log::DescribeException(error) + ": " + e.what();
    } catch (...) {
        return engine::Log::DescribeException(error);
    }
}

}  // namespace

ActionRunner::ActionRunner(Action actionToRun, std::shared_ptr<IRunnable> runnableToRun, bool triggerEvent)
    : action(std::move(actionToRun)), runnable(std::move(runnableToRun)) {
    if (triggerEvent) mres = std::make_shared<runtime::ManualResetEvent>();
}

void ActionRunner::Run() const {
    try {
        if (!action.IsEmpty()) {
            action();
        } else if (runnable) {
            runnable->Run();
        }
    } catch (...) {
        engine::Log::Warning(Describe(std::current_exception()));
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
