#include "runtime/ManualResetEvent.h"

namespace runtime {

void ManualResetEvent::Set() {
    // Notify under the lock: a released waiter cannot return (and perhaps destroy the event) before this
    // call is done with it.
    std::lock_guard hold(mutex_);
    set_ = true;
    changed_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard hold(mutex_);
    set_ = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard hold(mutex_);
    return set_;
}

void ManualResetEvent::Wait() {
    std::unique_lock hold(mutex_);
    changed_.wait(hold, [this] { return set_; });
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, timeout, [this] { return set_; });
}

}  // namespace runtime
