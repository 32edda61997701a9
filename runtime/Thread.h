#pragma once
// Thread: a named OS thread with a cooperative stop request. There is no way to abort a thread: the body
// polls its stop token (or registers a std::stop_callback, e.g. to set the event it sleeps on) and returns.
//
// - The body starts at once on the new thread, which carries `name` (ThisThread::Name()).
// - Destroying or move-assigning over a joinable Thread requests stop and joins: a body that ignores its
//   stop token blocks that call.
// - An exception escaping the body ends the thread and is kept; read it with Error() after Join().
// Not thread-safe itself: one owner starts, stops and joins it.
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

namespace runtime {

class Thread {
public:
    using Body = std::function<void(std::stop_token)>;

    Thread() noexcept = default;
    Thread(std::string name, Body body);
    Thread(Thread&&) noexcept = default;
    Thread& operator=(Thread&&) noexcept = default;
    ~Thread() = default;

    bool Joinable() const noexcept { return thread_.joinable(); }
    void RequestStop() noexcept { thread_.request_stop(); }
    bool StopRequested() const noexcept { return thread_.get_stop_token().stop_requested(); }
    // Waits for the body to return. Must not be called from the thread itself.
    void Join();

    const std::string& Name() const noexcept { return name_; }
    std::thread::id Id() const noexcept { return thread_.get_id(); }

    // What escaped the body, or nullptr. Valid after Join().
    std::exception_ptr Error() const noexcept { return outcome_ ? outcome_->error : nullptr; }

private:
    struct Outcome {
        std::exception_ptr error;  // written by the thread before it ends, read after the join
    };

    std::string name_;
    std::shared_ptr<Outcome> outcome_;
    std::jthread thread_;  // last: destroyed (stopped and joined) before the fields above
};

}  // namespace runtime
