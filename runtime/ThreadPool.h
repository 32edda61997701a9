#pragma once
// ThreadPool: worker threads that run posted work in posting order (first come, first served).
//
// Workers are created on demand: when work is posted and no idle worker is free to take it, a new worker
// starts, up to `maxThreads`. So work that blocks for a long time (a background writer loop, a wait on
// another task) does not starve later work until the limit is reached. Workers are named "<name>#<n>" and
// report ThisThread::IsPoolThread().
//
// Posted work must not throw (use Task, which captures exceptions); misuse asserts.
// Destruction runs the work still queued, then joins every worker; it blocks while work runs, and must not
// happen on a worker of the same pool. Thread-safe: Post from any thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace runtime {

class ThreadPool {
public:
    ThreadPool(std::string name, std::size_t maxThreads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();

    void Post(std::function<void()> work);

    // Workers started so far.
    std::size_t ThreadCount() const;

    // The process-wide pool behind Task::Run ("Pool", up to 64 workers). It is never destroyed: its
    // workers live until the process exits.
    static ThreadPool& Shared();

private:
    void WorkerLoop();

    const std::string name_;
    const std::size_t maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;     // workers waiting for work
    std::size_t started_ = 0;  // workers that have begun their loop, for their names
    bool stopping_ = false;
};

}  // namespace runtime
