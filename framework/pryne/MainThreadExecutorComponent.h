#pragma once
// Pryne::Tasks::MainThreadExecutorComponent: drains the main-thread task lists, `taskList` in the update
// step and `lateTaskList` in the late-update step of every frame.
//
// A drain holds that list's (re-entrant) lock for its whole length: it takes the first entry, removes it
// and runs it, until the list is empty. So an entry added from inside a running entry (on the main
// thread) runs in the same drain, and an add from another thread waits until the drain ends. An exception
// escaping an entry is logged as a warning and the drain goes on.
// When the component is destroyed its lists close: queued entries are dropped (their waiters released)
// and later adds are refused with an error, so no worker blocks on a queue nobody drains.
// A second copy destroys itself (the component only) when it starts.
#include <deque>
#include <memory>

#include "engine/Component.h"
#include "framework/pryne/ActionRunner.h"
#include "runtime/RecursiveLock.h"

namespace Pryne::Tasks {

class MainThreadExecutorComponent final : public engine::Component {
public:
    // The lists, shared with the threads that feed them (they outlive the component).
    struct Lists {
        runtime::RecursiveLock taskLock;
        std::deque<ActionRunner> taskList;
        runtime::RecursiveLock lateTaskLock;
        std::deque<ActionRunner> lateTaskList;
        bool closed = false;  // guarded by both locks (set under both, read under either)
    };

    MainThreadExecutorComponent() = default;
    MainThreadExecutorComponent(const MainThreadExecutorComponent&) = delete;

    // The executor that won the start-up check, or nullptr.
    static MainThreadExecutorComponent* Instance();

    // Any thread. With ignoreIfExists, an entry of the same task (ActionRunner::SameTask) already queued
    // makes the call do nothing. False when refused (closed lists; a waiter is released).
    bool AddTask(const ActionRunner& runner, bool ignoreIfExists);
    bool AddTaskToLateFrame(const ActionRunner& runner, bool ignoreIfExists);
    static bool Add(Lists& lists, bool late, const ActionRunner& runner, bool ignoreIfExists);
    // False once the owning component is destroyed.
    static bool IsOpen(Lists& lists);

    const std::shared_ptr<Lists>& SharedLists() const { return lists_; }
    size_t PendingCount(bool late) const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Drain(runtime::RecursiveLock& lock, std::deque<ActionRunner>& list);

    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

}  // namespace Pryne::Tasks
