#pragma once
// RecursiveLock: a re-entrant mutex with object identity (neither copyable nor movable; the address is the
// lock). The thread that holds it may lock it again; each lock needs its unlock. Meets the standard
// Lockable requirements, so std::lock_guard, std::unique_lock and std::scoped_lock work, as does Lock below.
#include <atomic>
#include <cassert>
#include <cstddef>
#include <mutex>
#include <thread>

namespace runtime {

class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;
    ~RecursiveLock() { assert(depth_ == 0 && "RecursiveLock destroyed while held"); }

    void lock() {
        mutex_.lock();
        if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }

    bool try_lock() {
        if (!mutex_.try_lock()) return false;
        if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
        return true;
    }

    void unlock() {
        assert(IsHeldByCurrentThread() && "RecursiveLock unlocked by a thread that does not hold it");
        if (--depth_ == 0) owner_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }

    // True when the calling thread holds the lock (at any depth). Lets a caller refuse or change course
    // instead of deadlocking, e.g. before blocking on workers that need this lock.
    bool IsHeldByCurrentThread() const noexcept {
        // Only the owner ever stores its own id, so the answer is exact for the calling thread.
        return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

private:
    std::recursive_mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    std::size_t depth_ = 0;  // guarded by mutex_
};

// Holds a RecursiveLock for the scope: `runtime::Lock hold(database.Mutex());`.
class [[nodiscard]] Lock {
public:
    explicit Lock(RecursiveLock& lock) : lock_(lock) { lock_.lock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { lock_.unlock(); }

private:
    RecursiveLock& lock_;
};

}  // namespace runtime
