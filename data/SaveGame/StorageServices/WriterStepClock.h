#pragma once
// WriterStepClock: how a save database's background writer waits between the steps of its own clock (each
// step counts 20 ms, whatever the writing took). The real-time clock waits 20 ms; tests inject a clock that
// steps when they say so, to drive the real writer thread deterministically.
#include <memory>

namespace Nimbo::SaveGameSystem::StorageServices {

class WriterStepClock {
public:
    WriterStepClock() = default;
    WriterStepClock(const WriterStepClock&) = delete;
    WriterStepClock& operator=(const WriterStepClock&) = delete;
    virtual ~WriterStepClock() = default;

    // Writer thread: blocks for one step; returns at once after Stop(). An exception ends the writer
    // faulted (it is then restarted from the main thread).
    virtual void WaitStep() = 0;
    // Any thread, once, when the writer must end: wakes a waiting WaitStep and makes later ones return at
    // once.
    virtual void Stop() = 0;

    // A new clock whose steps are 20 ms of real time.
    static std::shared_ptr<WriterStepClock> CreateRealTime();
};

}  // namespace Nimbo::SaveGameSystem::StorageServices
