#pragma once
// Wait objects for routines: `co_await` (or `co_yield`) one of these inside an engine::Routine.
//
// Timing rule (one rule for every wait): a routine that waits is never resumed in the same frame pass
// that saw it wait. Concretely, a wait begun in frame F:
// - NextFrame / `co_yield nullptr`: resumes in frame F+1's routine pass (after the update hooks).
// - WaitSeconds{s} (scaled clock) and WaitRealSeconds{s} (real time): the start time is taken at the
//   yield and kept per waiting routine (so one wait object may serve many routines at once); resumes in
//   the first routine pass, from F+1 on, whose clock has reached start + s. s <= 0 behaves as NextFrame.
//   Scaled waits never elapse while the time scale is 0.
// - CustomWait (and WaitUntil/WaitWhile, a RoutineHandle of another routine): KeepWaiting() is asked once
//   at the yield, in frame F; if it already reads false the routine resumes in F+1's routine pass
//   without asking again; otherwise it is asked once per frame in each routine pass from F+1 on and
//   the routine resumes in the pass where it first reads false.
// - WaitEndOfFrame: resumes at the end-of-frame point of frame F (after late update), or of F+1 when the
//   wait begins at or after F's end-of-frame point.
// - WaitEndOfFixedStep: resumes after the next fixed step's contact slot (fixed steps do not run while
//   the time scale is 0, so neither do these resumptions).
// - A nested Routine value (`co_await Child(...)`): runs like a function call. Its first step runs at
//   once; the caller continues in the same call as soon as the child ends (at once when the child ends
//   without waiting). Stopping the caller stops the child.
#include <functional>

namespace engine {

struct NextFrame {};

// Scaled seconds. Holds only the duration, so one object may be shared by any number of routines.
struct WaitSeconds {
    float seconds = 0.0f;
};

// Seconds of real time (the engine's time source), independent of time scale and pause.
struct WaitRealSeconds {
    float seconds = 0.0f;
};

struct WaitEndOfFrame {};
struct WaitEndOfFixedStep {};

// A wait the routine runner asks "keep waiting?" (see the timing rule above). The object must outlive
// the wait: await an lvalue the caller keeps alive, a temporary (it lives until the co_await ends), or a
// std::shared_ptr<CustomWait>. KeepWaiting runs on the main thread; an exception from it is logged and
// ends the wait.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

// Resumes once `condition` reads true.
class WaitUntil final : public CustomWait {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool KeepWaiting() override { return !condition_(); }

private:
    std::function<bool()> condition_;
};

// Resumes once `condition` reads false.
class WaitWhile final : public CustomWait {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool KeepWaiting() override { return condition_(); }

private:
    std::function<bool()> condition_;
};

}  // namespace engine
