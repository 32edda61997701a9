/*
 * Keeps a name and a pool flag for each thread in thread-local storage, which needs no lock. The
 * main thread's id sits in one process-wide atomic that any thread can compare with its own.
 */
#include "runtime/ThisThread.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>

namespace runtime {
namespace {

thread_local std::string tName;
thread_local bool tIsPoolThread = false;
// A default id belongs to no running thread, so it marks the record as unset.
std::atomic<std::thread::id> gMainThread{};

constexpr std::size_t kOsNameBytes = 15;  // the kernel keeps 16 bytes including the terminator

}  // namespace

// The reference is to the calling thread's own string, so it dangles once that thread ends.
const std::string& ThisThread::Name() noexcept {
    return tName;
}

void ThisThread::SetName(std::string_view name) {
    tName.assign(name);
    // For 16 bytes ending in a two-byte character, cut starts at 15, a continuation byte, and
    // steps to 14, dropping the whole character.
    std::size_t cut = std::min(name.size(), kOsNameBytes);
    // Step back over UTF-8 continuation bytes so the OS name stays well-formed.
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    const std::string osName(name.substr(0, cut));
    pthread_setname_np(pthread_self(), osName.c_str());
}

void ThisThread::RecordMainThread() noexcept {
    gMainThread.store(std::this_thread::get_id());
}

bool ThisThread::IsMainThread() noexcept {
    const std::thread::id main = gMainThread.load();
    return main != std::thread::id() && main == std::this_thread::get_id();
}

bool ThisThread::IsPoolThread() noexcept {
    return tIsPoolThread;
}

void ThisThread::Sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

namespace detail {
void MarkCurrentThreadAsPoolThread() noexcept {
    tIsPoolThread = true;
}
}  // namespace detail

}  // namespace runtime
