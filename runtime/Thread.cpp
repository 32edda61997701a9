/*
 * Runs a body on a std::jthread that first names itself, and stores an escaping exception in an
 * Outcome shared with the owner.
 */
#include "runtime/Thread.h"

#include <cassert>
#include <utility>

#include "runtime/ThisThread.h"

namespace runtime {

Thread::Thread(std::string name, Body body) : name_(std::move(name)), outcome_(std::make_shared<Outcome>()) {
    assert(body && "Thread: the body must not be empty");
    // Captures no `this`, so the Thread object can be moved while the body runs.
    thread_ = std::jthread([name = name_, outcome = outcome_, body = std::move(body)](std::stop_token stop) {
        ThisThread::SetName(name);
        try {
            body(std::move(stop));
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
}

void Thread::Join() {
    assert(thread_.get_id() != std::this_thread::get_id() && "Thread: a thread cannot join itself");
    if (thread_.joinable()) thread_.join();
}

}  // namespace runtime
