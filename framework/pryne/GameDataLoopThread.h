#pragma once
// GameDataLoopThread: the program's one worker loop, named "GameDataLoopThread", created and started on
// first use (under a lock, so any thread may be first) and kept for the rest of the process; its
// destruction at process exit finishes the posted actions and joins it.
// Pryne::AsyncThread::AddTask(action) posts to it. Nothing in the game calls it. Thread-safe.
#include <functional>
#include <mutex>

#include "framework/pryne/PryneLoopThread.h"

class GameDataLoopThread final : public Pryne::Lib::PryneLoopThread {
public:
    static GameDataLoopThread& Instance();
    void AddTask(std::function<void()> action);

private:
    static std::mutex LockInstance;
};

namespace Pryne {

class AsyncThread {
public:
    static void AddTask(std::function<void()> action) {
        GameDataLoopThread::Instance().AddTask(std::move(action));
    }
};

}  // namespace Pryne
