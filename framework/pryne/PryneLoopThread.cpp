/*
 * Runs one worker thread over a loop that is made afresh by each Start. Posts reach the worker
 * through the handler, which shares that loop, and the worker alternates between sleeping and
 * draining until it sees the exit flag.
 */
#include "framework/pryne/PryneLoopThread.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "framework/common/ExceptionText.h"

namespace Pryne::Lib {

PryneLoopThread::~PryneLoopThread() {
    Exit();
    if (thread_.Joinable() && thread_.Id() != std::this_thread::get_id()) thread_.Join();
}

void PryneLoopThread::Start(std::string threadName) {
    Exit();
    if (thread_.Joinable() && thread_.Id() != std::this_thread::get_id()) thread_.Join();
    // Cleared after the join, since a worker still draining could otherwise miss its exit request.
    needExit_.store(false);
    loop_ = std::make_shared<PryneLoop>();
    handler_ = std::make_shared<PryneHandler>(loop_);
    std::shared_ptr<PryneLoop> loop = loop_;
    thread_ = runtime::Thread(threadName, [this, loop](std::stop_token) { Run(loop); });
}

void PryneLoopThread::Exit() {
    // The flag goes first: a worker woken before it was set could drain, read false and sleep
    // again, leaving the join below waiting.
    needExit_.store(true);
    if (loop_) loop_->Wake();
    if (thread_.Joinable() && thread_.Id() != std::this_thread::get_id()) thread_.Join();
}

void PryneLoopThread::Run(const std::shared_ptr<PryneLoop>& loop) {
    threadId_.store(std::this_thread::get_id());
    if (needExit_.load()) return;
    for (;;) {
        loop->prepare();
        for (;;) {
            try {
                if (!loop->Execute()) break;
            } catch (...) {
                const std::string message = Nimbo::ExceptionMessage(std::current_exception());
                engine::Log::Error("temp_error Looper : " + message);
                engine::Log::Error("Loop" + message + "\n");
            }
        }
        if (needExit_.load()) return;
    }
}

}  // namespace Pryne::Lib
