#pragma once
// Qv::Excutor: runs queued actions and routines on the main thread, a kept-alive free singleton created
// on first use (Qv::SingletonFreeAlive).
//
// Each frame (its update hook) it drains `tasks` first-in first-out, then starts every queued routine on
// itself. Each queue has its own lock, held only to add or take one entry; entries run outside the lock,
// so an action queued by a running action (delay 0) runs in the same drain, and a routine queued during
// the drain is started in it. A delayed action becomes a delay routine that, once its delay has elapsed
// (tested at its first step too), queues the action with delay 0; so a delay below 0 runs on the next
// frame's drain. Exceptions from actions are logged and the drain goes on.
//
// Threads: Schedule may be called from any thread once the executor exists; the first Schedule (which
// creates it) must come from the main thread. A Schedule from another thread while no executor exists is
// dropped with an error. After the app started quitting nothing is run.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/Routine.h"
#include "framework/qv/SingletonFree.h"

namespace Qv {

class Excutor final : public SingletonFreeAlive<Excutor> {
public:
    using Action = std::function<void()>;

    Excutor() = default;
    Excutor(const Excutor&) = delete;

    // delayTime in seconds: unscaled when ignoreTimeScale, else scaled. Exactly 0: queued as is.
    static void Schedule(Action task, float delayTime = 0.0f, bool ignoreTimeScale = true);
    // Calls task(value) when run; an empty task does nothing.
    template <class T>
    static void Schedule(std::function<void(T)> task, T value, float delayTime = 0.0f,
                         bool ignoreTimeScale = true) {
        Schedule(Wrap(std::move(task), std::move(value)), delayTime, ignoreTimeScale);
    }
    // Queues a routine; it is started on the executor at the next drain.
    static void Schedule(engine::Routine enumerator);

    // The delay routine used by Schedule: counts frame time (unscaled when ignoreTimeScale) from 0 at
    // its first step and queues `task` with delay 0 as soon as the count is not below delayTime.
    static engine::Routine IEDelay(Action task, float delayTime, bool ignoreTimeScale);
    template <class T>
    static engine::Routine IEDelay(std::function<void(T)> task, T value, float delayTime,
                                   bool ignoreTimeScale) {
        return IEDelay(Wrap(std::move(task), std::move(value)), delayTime, ignoreTimeScale);
    }

    size_t PendingTaskCount() const;
    size_t PendingRoutineCount() const;

protected:
    void OnAwake() override;
    void OnUpdate() override;
    void HandleDestroyed() override;

private:
    struct Queues {
        mutable std::mutex taskLock;
        std::deque<Action> tasks;
        mutable std::mutex routineLock;
        std::deque<engine::Routine> enumerators;
    };

    template <class T>
    static Action Wrap(std::function<void(T)> task, T value) {
        return [task = std::move(task), value = std::move(value)] {
            if (task) task(value);
        };
    }
    // The queues new entries go to: the live executor's (created on the main thread when missing).
    static std::shared_ptr<Queues> Target();

    std::shared_ptr<Queues> queues_ = std::make_shared<Queues>();
};

}  // namespace Qv
