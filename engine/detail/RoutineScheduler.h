#pragma once
// Internal: runs routines (see engine/Routine.h and engine/Waits.h for the contract).
//
// Iteration contract of the three wait lists (routine pass, end of frame, end of fixed step): each pass
// takes the list as it is when the pass starts; a routine that waits again during the pass, or a routine
// started during it, lands in the fresh list (next pass). A routine stopped during the pass is skipped.
// A routine's coroutine frame is destroyed only while it is not running (a routine stopped while running
// ends when it next suspends).
#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ObjectId.h"
#include "engine/Routine.h"
#include "engine/detail/SlotMap.h"

namespace engine {
class Component;
}

namespace engine::detail {

class RoutineScheduler {
public:
    explicit RoutineScheduler(uint32_t epoch) : epoch_(epoch) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    void Stop(RoutineHandle handle);
    void StopAllOf(Component& owner);
    void StopNamed(Component& owner, std::string_view name);
    bool IsRunning(RoutineHandle handle) const { return Lookup(handle) != nullptr; }
    bool IsOwnedBy(RoutineHandle handle, const Component& owner) const;

    void Suspend(RoutineHandle self, std::coroutine_handle<> leaf, const WaitRequest& request);
    void SetLeaf(RoutineHandle self, std::coroutine_handle<> leaf);

    void RunRoutinePass();
    void RunEndOfFrame();
    void RunEndOfFixedStep();
    // Destroys every routine frame (engine teardown).
    void StopEverything();
    size_t RunningCount() const { return running_; }

private:
    struct Record {
        bool executing = false;
        bool stopRequested = false;
        WaitKind wait = WaitKind::None;
        int beganFrame = 0;
        double until = 0.0;
        CustomWait* custom = nullptr;
        RoutineHandle target;
        Routine::Handle top;
        std::coroutine_handle<> leaf;
        ObjectId owner;
        std::string name;
    };

    Record* Lookup(RoutineHandle handle);
    const Record* Lookup(RoutineHandle handle) const;
    RoutineHandle HandleOf(uint32_t index) const {
        const SlotKey key = records_.KeyAt(index);
        return RoutineHandle(key.index, key.generation, epoch_);
    }
    void Resume(RoutineHandle handle);
    void Finish(RoutineHandle handle);
    bool AskKeepWaiting(Record& record);
    // `spare` is the list's second buffer: the pass walks one while waits land in the other, so a frame
    // that polls the same routines as the last allocates nothing.
    void ResumeAll(std::vector<RoutineHandle>& list, std::vector<RoutineHandle>& spare, WaitKind kind);

    uint32_t epoch_;
    SlotMap<Record, true> records_;  // stable addresses: a resumed routine's record outlives nested starts
    size_t running_ = 0;
    std::vector<RoutineHandle> pollList_;
    std::vector<RoutineHandle> endOfFrameList_;
    std::vector<RoutineHandle> fixedStepList_;
    std::vector<RoutineHandle> pollSpare_;
    std::vector<RoutineHandle> endOfFrameSpare_;
    std::vector<RoutineHandle> fixedStepSpare_;
};

}  // namespace engine::detail
