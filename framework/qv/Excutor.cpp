/*
 * Carries actions and routines from the calling thread into queues that the executor empties in
 * its frame update. The static Schedule calls reach those queues through Target(), which asks the
 * singleton on the main thread and a published pointer on other threads. OnAwake sets that pointer
 * and HandleDestroyed withdraws it. A delayed action travels as a routine first and comes back to
 * the action queue when its time is up.
 */
#include "framework/qv/Excutor.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/MainThread.h"

namespace Qv {
namespace {

// The live executor's queues, readable from any thread.
std::mutex gPublishedLock;
// Held as void because Queues is a private nested type that cannot be named at namespace scope;
// Target() casts it back.
std::shared_ptr<void> gPublished;

}  // namespace

std::shared_ptr<Excutor::Queues> Excutor::Target() {
    if (engine::detail::IsMainThread()) {
        Excutor* executor = Instance();
        return executor != nullptr ? executor->queues_ : nullptr;
    }
    std::lock_guard lock(gPublishedLock);
    // The copy shares ownership, so the queues stay valid for the caller even if the executor is
    // destroyed before the push.
    auto queues = std::static_pointer_cast<Queues>(gPublished);
    if (!queues) {
        engine::Log::Error(
            "Qv::Excutor: no executor exists yet; create it from the main thread before "
            "scheduling from another thread (the action was dropped)");
    }
    return queues;
}

void Excutor::Schedule(Action task, float delayTime, bool ignoreTimeScale) {
    if (delayTime != 0.0f) {
        Schedule(IEDelay(std::move(task), delayTime, ignoreTimeScale));
        return;
    }
    const std::shared_ptr<Queues> queues = Target();
    if (!queues) return;
    std::lock_guard lock(queues->taskLock);
    queues->tasks.push_back(std::move(task));
}

void Excutor::Schedule(engine::Routine enumerator) {
    const std::shared_ptr<Queues> queues = Target();
    if (!queues) return;
    std::lock_guard lock(queues->routineLock);
    queues->enumerators.push_back(std::move(enumerator));
}

engine::Routine Excutor::IEDelay(Action task, float delayTime, bool ignoreTimeScale) {
    float elapsed = 0.0f;
    // With a delay of 0.05 and frames of 0.02 the sum reaches 0.06 on the third frame, and the
    // action is queued then.
    while (elapsed < delayTime) {
        co_await engine::NextFrame{};
        elapsed += ignoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    }
    Schedule(std::move(task), 0.0f, true);
}

size_t Excutor::PendingTaskCount() const {
    std::lock_guard lock(queues_->taskLock);
    return queues_->tasks.size();
}

size_t Excutor::PendingRoutineCount() const {
    std::lock_guard lock(queues_->routineLock);
    return queues_->enumerators.size();
}

void Excutor::OnAwake() {
    std::lock_guard lock(gPublishedLock);
    gPublished = queues_;
}

void Excutor::HandleDestroyed() {
    {
        std::lock_guard lock(gPublishedLock);
        // Withdraws only its own queues; if another executor has published since, that one stays
        // reachable.
        if (gPublished == queues_) gPublished.reset();
    }
    SingletonFreeAlive<Excutor>::HandleDestroyed();
}

void Excutor::OnUpdate() {
    Queues& q = *queues_;
    for (;;) {
        Action task;
        {
            std::lock_guard lock(q.taskLock);
            if (q.tasks.empty()) break;
            task = std::move(q.tasks.front());
            q.tasks.pop_front();
        }
        // Calling an empty std::function would throw and be logged, so it is dropped here instead.
        if (!task) continue;
        try {
            task();
        } catch (...) {
            engine::Log::Exception(std::current_exception(), this);
        }
    }
    for (;;) {
        engine::Routine routine;
        {
            std::lock_guard lock(q.routineLock);
            if (q.enumerators.empty()) break;
            routine = std::move(q.enumerators.front());
            q.enumerators.pop_front();
        }
        (void)StartRoutine(std::move(routine), "Qv::Excutor");
    }
}

}  // namespace Qv
