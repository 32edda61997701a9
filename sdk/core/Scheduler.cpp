#include "sdk/core/Scheduler.h"

#include <exception>
#include <thread>
#include <utility>

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/MainThread.h"

namespace sdk {
namespace {

// True on a worker thread while it runs an answer. The main thread waits for that thread, so the answer
// may use the scheduler (and schedule a follow-up) as if it ran on the main thread.
thread_local bool tAnswering = false;

}  // namespace

Scheduler& Scheduler::Get() {
    return engine::Engine::Instance().GetSystem<Scheduler>();
}

void Scheduler::Schedule(const Timing& timing, std::function<void()> answer) {
    if (!ENGINE_CHECK(engine::detail::IsMainThread() || tAnswering,
                      "sdk answers are scheduled on the main thread or from an answer"))
        return;
    if (!answer) return;
    if (timing.Immediate()) {
        Run(answer, timing.workerThread);
        return;
    }
    pending_.push_back({
        .dueFrame = engine::Time::FrameCount() + (timing.frames > 0 ? timing.frames : 0),
        .dueRealTime = engine::Time::RealSinceStartAsDouble() + (timing.seconds > 0.0 ? timing.seconds : 0.0),
        .workerThread = timing.workerThread,
        .answer = std::move(answer),
    });
}

void Scheduler::OnFrameStart() {
    if (pending_.empty()) return;
    const int frame = engine::Time::FrameCount();
    const double now = engine::Time::RealSinceStartAsDouble();
    // Answers scheduled while this pass runs land in the emptied pending_ and wait for the next frame,
    // after the entries kept here.
    std::vector<Pending> walk;
    walk.swap(pending_);
    std::vector<Pending> kept;
    for (Pending& entry : walk) {
        if (entry.dueFrame <= frame && entry.dueRealTime <= now) {
            Run(entry.answer, entry.workerThread);
        } else {
            kept.push_back(std::move(entry));
        }
    }
    kept.insert(kept.end(), std::make_move_iterator(pending_.begin()),
                std::make_move_iterator(pending_.end()));
    pending_.swap(kept);
}

void Scheduler::Run(const std::function<void()>& answer, bool workerThread) {
    const auto guarded = [&answer] {
        try {
            answer();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    };
    if (!workerThread) {
        guarded();
        return;
    }
    std::thread worker([&guarded] {
        tAnswering = true;
        guarded();
    });
    worker.join();
}

}  // namespace sdk
