#pragma once
// Pryne::Lib::PryneLoop: the message queue of a worker loop. Any thread posts (AddAction); the loop's
// worker sleeps in prepare() until something was posted and then runs the queue with Execute() until it
// reports empty. The event is set after every append and cleared by the worker before it drains, so no
// posted action is left waiting. Thread-safe.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "runtime/ManualResetEvent.h"

namespace Pryne::Lib {

class PryneLoop {
public:
    using Action = std::function<void()>;

    void AddAction(Action action);
    // Blocks until the event is set, then clears it.
    void prepare();  // NOLINT(readability-identifier-naming): the library's name
    // Takes the first action under the lock and runs it outside; false when the queue was empty. An
    // exception from the action is logged as errors ("temp_error LoopThread Execute Failed : <message>"
    // and "<message>\n<stack>") and the call still returns true.
    bool Execute();
    // Sets the event without posting (used to wake the worker for its exit).
    void Wake();
    size_t PendingCount() const;

    // A shared loop, made on first use.
    static std::shared_ptr<PryneLoop> GetMainLoop();

private:
    mutable std::mutex lock_;
    std::deque<Action> messageQueues_;
    runtime::ManualResetEvent semEvent_{false};
};

// Posts to a loop.
class PryneHandler {
public:
    explicit PryneHandler(std::shared_ptr<PryneLoop> loop) : loop_(std::move(loop)) {}
    void Post(PryneLoop::Action action) { loop_->AddAction(std::move(action)); }
    const std::shared_ptr<PryneLoop>& Loop() const { return loop_; }

private:
    std::shared_ptr<PryneLoop> loop_;
};

}  // namespace Pryne::Lib
