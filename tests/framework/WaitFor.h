#pragma once
// Blocks the calling (test) thread until `condition` holds or a generous timeout passes; true when it
// held. For the threaded tests only: it yields between checks and never sleeps for a fixed time.
#include <chrono>
#include <thread>

namespace framework::test {

template <class F>
bool WaitFor(F&& condition, std::chrono::seconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace framework::test
