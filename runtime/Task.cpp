/*
 * Guards a task's status, error and continuation list with one mutex. The two TryMark steps
 * advance the status only from its expected predecessor, so one of several racing callers wins.
 * Waiters sleep until the status is final.
 */
#include "runtime/Task.h"

namespace runtime::detail {

TaskStatus TaskCore::Status() const {
    std::lock_guard hold(mutex_);
    return status_;
}

std::exception_ptr TaskCore::Error() const {
    std::lock_guard hold(mutex_);
    return error_;
}

void TaskCore::Wait() const {
    std::unique_lock hold(mutex_);
    finished_.wait(hold, [this] { return IsFinal(status_); });
}

bool TaskCore::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock hold(mutex_);
    return finished_.wait_for(hold, timeout, [this] { return IsFinal(status_); });
}

bool TaskCore::TryMarkScheduled() {
    std::lock_guard hold(mutex_);
    if (status_ != TaskStatus::Created) return false;
    status_ = TaskStatus::Scheduled;
    return true;
}

bool TaskCore::TryMarkRunning() {
    std::lock_guard hold(mutex_);
    if (status_ != TaskStatus::Scheduled) return false;
    status_ = TaskStatus::Running;
    return true;
}

void TaskCore::AddContinuation(std::function<void()> continuation) {
    {
        std::lock_guard hold(mutex_);
        // Testing and queueing under one lock means a finisher either takes this continuation with
        // the list or has already made the status final.
        if (!IsFinal(status_)) {
            continuations_.push_back(std::move(continuation));
            return;
        }
    }
    // Called unlocked, because a continuation may query this task and std::mutex is not recursive.
    continuation();
}

}  // namespace runtime::detail
