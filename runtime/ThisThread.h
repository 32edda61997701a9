#pragma once
// Helpers about the calling thread: identity, name, the main-thread record and a sleep for worker loops.
// All functions are thread-safe.
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace runtime {

class ThisThread final {
public:
    ThisThread() = delete;

    static std::thread::id Id() noexcept { return std::this_thread::get_id(); }

    // The name given with SetName (or by Thread / ThreadPool); empty for a thread never named.
    static const std::string& Name() noexcept;

    // Names the calling thread. The operating system sees at most the first 15 bytes (cut at a UTF-8
    // character boundary); Name() keeps the whole text.
    static void SetName(std::string_view name);

    // Records the calling thread as the main thread. Called once by whoever starts the application up
    // (before that, IsMainThread() is false on every thread). A later call moves the record.
    static void RecordMainThread() noexcept;
    static bool IsMainThread() noexcept;

    // True on the worker threads of any ThreadPool.
    static bool IsPoolThread() noexcept;

    // Blocks the calling thread. For pacing worker loops only: tests wait on events, never on time.
    static void Sleep(std::chrono::milliseconds duration);
};

namespace detail {
// Called by ThreadPool on each of its workers as it starts.
void MarkCurrentThreadAsPoolThread() noexcept;
}  // namespace detail

}  // namespace runtime
