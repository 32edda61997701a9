/*
 * Queues closures under a mutex and gives them out one at a time to the thread that calls Execute.
 * A post appends before it signals, while the worker clears the signal before it drains, so a post
 * landing mid-drain costs at most one wake-up that finds nothing.
 */
#include "framework/pryne/PryneLoop.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "framework/common/ExceptionText.h"

namespace Pryne::Lib {
void PryneLoop::AddAction(Action action) {
    {
        std::lock_guard lock(lock_);
        messageQueues_.push_back(std::move(action));
    }
    semEvent_.Set();
}

void PryneLoop::prepare() {
    semEvent_.Wait();
    semEvent_.Reset();
}

bool PryneLoop::Execute() {
    Action action;
    {
        // The lock ends before the action runs, so an action may post to this same loop without
        // deadlocking.
        std::lock_guard lock(lock_);
        if (messageQueues_.empty()) return false;
        action = std::move(messageQueues_.front());
        messageQueues_.pop_front();
    }
    try {
        // An empty action is skipped but still counts as taken.
        if (action) action();
    } catch (...) {
        const std::string message = Nimbo::ExceptionMessage(std::current_exception());
        engine::Log::Error("temp_error LoopThread Execute Failed : " + message);
        // No stack traces in this runtime: the line keeps its shape with an empty trace.
        engine::Log::Error(message + "\n");
    }
    return true;
}

void PryneLoop::Wake() {
    semEvent_.Set();
}

size_t PryneLoop::PendingCount() const {
    std::lock_guard lock(lock_);
    return messageQueues_.size();
}

std::shared_ptr<PryneLoop> PryneLoop::GetMainLoop() {
    static const std::shared_ptr<PryneLoop> mainLoop = std::make_shared<PryneLoop>();
    return mainLoop;
}

}  // namespace Pryne::Lib
