/*
 * Remembers one thread id in an atomic, so that any thread can compare itself with it.
 */
#include "engine/detail/MainThread.h"

#include <atomic>
#include <thread>

namespace engine::detail {
namespace {
std::atomic<std::thread::id> gMainThread{};
}

void SetMainThreadToCurrent() {
    gMainThread.store(std::this_thread::get_id());
}

bool IsMainThread() {
    const std::thread::id main = gMainThread.load();
    // The default id means nothing is stored yet.
    return main != std::thread::id{} && main == std::this_thread::get_id();
}

}  // namespace engine::detail
