#pragma once
// ManualResetEvent: a flag that threads can wait for. Set() releases every waiter, now and later, until
// Reset(). Thread-safe; neither copyable nor movable. A waiter released by Set() may destroy the event at
// once (the usual "signal completion, then the waiter frees the signal" pattern is safe); destroying it
// while a thread still waits on it is misuse.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace runtime {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // Blocks until the event is set.
    void Wait();
    // Blocks until the event is set or `timeout` has passed; true when set.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

}  // namespace runtime
