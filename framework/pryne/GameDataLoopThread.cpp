/*
 * Lets the first caller build and start the shared loop while other callers wait on the lock, and
 * posts each action through the loop's handler.
 */
#include "framework/pryne/GameDataLoopThread.h"

#include <memory>
#include <utility>

std::mutex GameDataLoopThread::LockInstance;

GameDataLoopThread& GameDataLoopThread::Instance() {
    static std::unique_ptr<GameDataLoopThread> instance;
    std::lock_guard lock(LockInstance);
    if (!instance) {
        instance = std::make_unique<GameDataLoopThread>();
        instance->Start("GameDataLoopThread");
    }
    return *instance;
}

void GameDataLoopThread::AddTask(std::function<void()> action) {
    Handler()->Post(std::move(action));
}
