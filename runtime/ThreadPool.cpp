/*
 * Feeds a queue to worker threads, with one mutex guarding the queue, the worker list, the
 * counters and the stop flag. Post appends an item, may start a worker, and wakes one sleeper.
 * Workers take items from the front and run them unlocked, until the destructor raises the flag
 * and the queue is empty.
 */
#include "runtime/ThreadPool.h"

#include <cassert>
#include <utility>

#include "runtime/ThisThread.h"

namespace runtime {

// A limit of zero becomes one, since without a worker queued work would never run.
ThreadPool::ThreadPool(std::string name, std::size_t maxThreads)
    : name_(std::move(name)), maxThreads_(maxThreads == 0 ? 1 : maxThreads) {}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard hold(mutex_);
        // Set under the mutex, so a worker cannot test the old value and then miss the
        // notification.
        stopping_ = true;
    }
    workAvailable_.notify_all();
    for (auto& worker : workers_) {
        assert(worker.get_id() != std::this_thread::get_id() &&
               "ThreadPool destroyed on one of its own workers");
        worker.join();
    }
}

void ThreadPool::Post(std::function<void()> work) {
    assert(work && "ThreadPool: posting empty work");
    {
        std::lock_guard hold(mutex_);
        assert(!stopping_ && "ThreadPool: posting to a pool that is being destroyed");
        queue_.push_back(std::move(work));
        // Every idle worker will take one item; start another worker when items outnumber them.
        if (queue_.size() > idle_ && workers_.size() < maxThreads_) {
            workers_.emplace_back([this] { WorkerLoop(); });
        }
    }
    workAvailable_.notify_one();
}

std::size_t ThreadPool::ThreadCount() const {
    std::lock_guard hold(mutex_);
    return workers_.size();
}

ThreadPool& ThreadPool::Shared() {
    // Deliberately leaked: joining at static destruction would wait for endless worker loops.
    static ThreadPool* const pool = new ThreadPool("Pool", 64);
    return *pool;
}

void ThreadPool::WorkerLoop() {
    std::size_t index = 0;
    {
        std::lock_guard hold(mutex_);
        index = ++started_;
    }
    ThisThread::SetName(name_ + "#" + std::to_string(index));
    detail::MarkCurrentThreadAsPoolThread();
    std::unique_lock hold(mutex_);
    for (;;) {
        ++idle_;
        // The predicate is tested before sleeping, so a worker returning from one item takes the
        // next queued one directly.
        workAvailable_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (queue_.empty()) return;  // stopping, and everything queued has run
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // Running unlocked lets other workers proceed and lets the work itself call Post without
        // deadlock.
        hold.unlock();
        try {
            work();
        } catch (...) {
            assert(false && "ThreadPool: posted work threw; use Task to capture exceptions");
        }
        work = nullptr;  // release captures outside the lock
        hold.lock();
    }
}

}  // namespace runtime
