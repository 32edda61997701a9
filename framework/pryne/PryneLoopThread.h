#pragma once
// Pryne::Lib::PryneLoopThread: a named worker thread that runs the actions posted to its Handler one
// after the other, sleeping while its queue is empty.
//
// Exit is cooperative (threads are never aborted): it sets the exit flag and wakes the worker, which
// finishes the actions already posted and returns; then Exit joins it. Called from the worker itself (from
// inside a posted action) Exit only requests the exit; the owner's next Exit, Start or destruction joins.
// Start on a running loop exits it first. One owner calls Start/Exit; any thread may post.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "framework/pryne/PryneLoop.h"
#include "runtime/Thread.h"

namespace Pryne::Lib {

class PryneLoopThread {
public:
    PryneLoopThread() = default;
    PryneLoopThread(const PryneLoopThread&) = delete;
    PryneLoopThread& operator=(const PryneLoopThread&) = delete;
    virtual ~PryneLoopThread();

    // Clears the exit flag, makes a new loop and handler, and starts the thread (named when threadName
    // is not empty).
    void Start(std::string threadName = {});
    void Exit();

    // The thread id of the worker (default id until it ran).
    std::thread::id ThreadId() const { return threadId_.load(); }
    // The handler to post to; null before Start.
    const std::shared_ptr<PryneHandler>& Handler() const { return handler_; }
    bool IsRunning() const { return thread_.Joinable() && !needExit_.load(); }

protected:
    // The thread body: waits for posts and drains the loop until the exit flag is seen. An exception
    // escaping the drain is logged ("temp_error Looper : <message>", "Loop<message>\n<stack>") and the
    // loop goes on.
    void Run(const std::shared_ptr<PryneLoop>& loop);

private:
    std::atomic<bool> needExit_{false};
    std::atomic<std::thread::id> threadId_{};
    std::shared_ptr<PryneLoop> loop_;
    std::shared_ptr<PryneHandler> handler_;
    runtime::Thread thread_;
};

}  // namespace Pryne::Lib
