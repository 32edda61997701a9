/*
 * Moves tasks from any thread onto the engine's frame steps: Add puts an entry into one of two
 * lists, and OnUpdate and OnLateUpdate each empty one of them through Drain. The lists live in a
 * shared object, so a feeding thread can still lock them after the component is gone. OnDestroy
 * closes them, after which Add refuses entries.
 */
#include "framework/pryne/MainThreadExecutorComponent.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/Log.h"
#include "framework/common/FirstInstance.h"

namespace Pryne::Tasks {

MainThreadExecutorComponent* MainThreadExecutorComponent::Instance() {
    return Nimbo::FirstInstance<MainThreadExecutorComponent>::Get();
}

// Returns true also when an equal entry is already queued; that entry then stands for both calls,
// and the new runner is neither stored nor released.
bool MainThreadExecutorComponent::Add(Lists& lists, bool late, const ActionRunner& runner,
                                      bool ignoreIfExists) {
    runtime::RecursiveLock& lock = late ? lists.lateTaskLock : lists.taskLock;
    std::deque<ActionRunner>& list = late ? lists.lateTaskList : lists.taskList;
    {
        std::lock_guard guard(lock);
        if (!lists.closed) {
            if (ignoreIfExists && std::any_of(list.begin(), list.end(),
                                              [&](const ActionRunner& r) { return r.SameTask(runner); }))
                return true;
            list.push_back(runner);
            return true;
        }
    }
    // Reached only with closed lists and after the guard has ended, so neither the logging nor
    // Release runs under the list lock.
    engine::Log::Error("Pryne::MainThreadTask: the main-thread executor is gone; the task was dropped");
    runner.Release();
    return false;
}

bool MainThreadExecutorComponent::IsOpen(Lists& lists) {
    std::lock_guard guard(lists.taskLock);
    return !lists.closed;
}

bool MainThreadExecutorComponent::AddTask(const ActionRunner& runner, bool ignoreIfExists) {
    return Add(*lists_, false, runner, ignoreIfExists);
}

bool MainThreadExecutorComponent::AddTaskToLateFrame(const ActionRunner& runner, bool ignoreIfExists) {
    return Add(*lists_, true, runner, ignoreIfExists);
}

size_t MainThreadExecutorComponent::PendingCount(bool late) const {
    std::lock_guard guard(late ? lists_->lateTaskLock : lists_->taskLock);
    return late ? lists_->lateTaskList.size() : lists_->taskList.size();
}

void MainThreadExecutorComponent::OnStart() {
    (void)Nimbo::FirstInstance<MainThreadExecutorComponent>::Claim(*this, {.destroyComponentOnly = true});
}

void MainThreadExecutorComponent::Drain(runtime::RecursiveLock& lock, std::deque<ActionRunner>& list) {
    std::lock_guard guard(lock);
    while (!list.empty()) {
        const ActionRunner runner = list.front();
        // Removed before it runs, so a task that adds itself again with ignoreIfExists does not
        // match its own running entry and is queued.
        list.pop_front();
        runner.Run();  // logs what escapes the entry
    }
}

void MainThreadExecutorComponent::OnUpdate() {
    Drain(lists_->taskLock, lists_->taskList);
}

void MainThreadExecutorComponent::OnLateUpdate() {
    Drain(lists_->lateTaskLock, lists_->lateTaskList);
}

void MainThreadExecutorComponent::OnDestroy() {
    Nimbo::FirstInstance<MainThreadExecutorComponent>::Release(*this);
    std::deque<ActionRunner> dropped;
    {
        // scoped_lock takes both locks without risk of deadlock. Closing and emptying in one
        // locked step means an Add either lands in dropped or sees closed.
        std::scoped_lock guard(lists_->taskLock, lists_->lateTaskLock);
        lists_->closed = true;
        dropped.insert(dropped.end(), lists_->taskList.begin(), lists_->taskList.end());
        dropped.insert(dropped.end(), lists_->lateTaskList.begin(), lists_->lateTaskList.end());
        lists_->taskList.clear();
        lists_->lateTaskList.clear();
    }
    if (!dropped.empty())
        engine::Log::Warning("Pryne::MainThreadTask: executor destroyed; " + std::to_string(dropped.size()) +
                             " queued task(s) dropped");
    for (const ActionRunner& r : dropped) r.Release();
}

}  // namespace Pryne::Tasks
