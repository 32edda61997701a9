/*
 * Runs coroutines for components: one record per running routine, resumed when the thing it waits
 * for is due. A waiting routine enters through Suspend, which stores the innermost suspended
 * coroutine as the leaf and queues the handle on one of three lists. RunRoutinePass, RunEndOfFrame
 * and RunEndOfFixedStep swap their list out, look each handle up again and resume the leaf of
 * those that are due. Finish alone releases a record and destroys its coroutine; it leaves the
 * lists alone, so a stopped routine's queued handle simply fails Lookup later and is dropped.
 */
#include "engine/detail/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/detail/EngineCore.h"
#include "engine/detail/MainThread.h"

namespace engine {

// Engine::Exists() comes first so that Core() is reached only while there is an instance; with
// none, a leftover handle reads as not running.
bool RoutineHandle::IsRunning() const {
    return Engine::Exists() && detail::Core().routines.IsRunning(*this);
}

namespace detail {

void SuspendRoutine(RoutineHandle self, std::coroutine_handle<> leaf, const WaitRequest& request) {
    Core().routines.Suspend(self, leaf, request);
}

void SetRoutineLeaf(RoutineHandle self, std::coroutine_handle<> leaf) {
    Core().routines.SetLeaf(self, leaf);
}

// EngineCore declares its World before the scheduler, so the routines' locals are destroyed while
// the World still exists.
RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

// The epoch is compared before the slot, since a new scheduler's slot map could issue an index and
// generation that a handle from an earlier one also carries.
RoutineScheduler::Record* RoutineScheduler::Lookup(RoutineHandle handle) {
    if (handle.epoch_ != epoch_) return nullptr;
    return records_.Find(SlotKey{handle.index_, handle.generation_});
}

const RoutineScheduler::Record* RoutineScheduler::Lookup(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Lookup(handle);
}

bool RoutineScheduler::IsOwnedBy(RoutineHandle handle, const Component& owner) const {
    const Record* r = Lookup(handle);
    return r != nullptr && r->owner == owner.Id();
}

// The returned handle may already read as not running, because a routine that never waits finishes
// inside this call.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!ENGINE_CHECK(IsMainThread(), "routines are started on the main thread")) return {};
    if (routine.IsEmpty()) return {};
    if (owner.destroying_ || owner.Owner().IsDestroying() || !owner.Owner().ActiveInHierarchy()) {
        Log::Error("Routine \"" + name + "\" not started: object \"" + owner.Owner().Name() +
                       "\" is inactive or being destroyed",
                   &owner);
        return {};  // `routine` destroys its coroutine frame
    }
    const uint32_t index = records_.Insert(Record{}).index;
    Record& r = *records_.FindAt(index);
    r.top = routine.Release();
    r.leaf = r.top;
    r.owner = owner.Id();
    r.name = std::move(name);
    const RoutineHandle handle = HandleOf(index);
    r.top.promise().self = handle;
    // Registered before the first step, so a StopAllOf or StopNamed made from inside that step
    // finds this routine too.
    owner.routines_.push_back(handle);
    ++running_;
    Resume(handle);  // first step runs inside the start call
    return handle;
}

void RoutineScheduler::Suspend(RoutineHandle self, std::coroutine_handle<> leaf, const WaitRequest& request) {
    Record* r = Lookup(self);
    if (r == nullptr) return;
    r->leaf = leaf;
    r->wait = WaitKind::None;
    if (r->stopRequested) return;  // ends as soon as control is back with the scheduler
    const Clock& clock = Core().clock;
    r->beganFrame = clock.frameCount;
    switch (request.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            r->wait = WaitKind::NextFrame;
            pollList_.push_back(self);
            break;
        case WaitKind::ScaledSeconds:
            r->wait = WaitKind::ScaledSeconds;
            // Waiting 0.5 s at time 2.0 gives until = 2.5. A pass at 2.4999995 already counts as
            // due, since kDueTolerance adds 0.000001.
            r->until = clock.time + request.seconds;
            pollList_.push_back(self);
            break;
        case WaitKind::RealSeconds:
            r->wait = WaitKind::RealSeconds;
            // Counted from the moment of the wait, not from the start of the frame, because the
            // time source is read here.
            r->until = Core().timeSource->NowSeconds() + request.seconds;
            pollList_.push_back(self);
            break;
        case WaitKind::Custom:
            r->wait = WaitKind::Custom;
            r->custom = request.custom;
            // First ask at the yield; a wait that is already over costs exactly one frame.
            if (!AskKeepWaiting(*r)) r->wait = WaitKind::NextFrame;
            pollList_.push_back(self);
            break;
        case WaitKind::Routine:
            // An empty, stale or finished target turns into a one-frame wait, so the waiter is
            // never left hanging on it.
            r->wait = IsRunning(request.target) ? WaitKind::Routine : WaitKind::NextFrame;
            r->target = request.target;
            pollList_.push_back(self);
            break;
        case WaitKind::EndOfFrame:
            r->wait = WaitKind::EndOfFrame;
            endOfFrameList_.push_back(self);
            break;
        case WaitKind::FixedStep:
            r->wait = WaitKind::FixedStep;
            fixedStepList_.push_back(self);
            break;
    }
}

void RoutineScheduler::SetLeaf(RoutineHandle self, std::coroutine_handle<> leaf) {
    if (Record* r = Lookup(self)) r->leaf = leaf;
}

// A null wait or a throwing KeepWaiting counts as over: the exception is logged against the owner
// and the routine itself carries on.
bool RoutineScheduler::AskKeepWaiting(Record& record) {
    CustomWait* wait = record.custom;
    if (wait == nullptr) return false;
    try {
        return wait->KeepWaiting();
    } catch (...) {
        Log::Exception(std::current_exception(), Ref<Object>::FromIdUnchecked(record.owner));
        return false;
    }
}

void RoutineScheduler::Resume(RoutineHandle handle) {
    Record* r = Lookup(handle);
    // A routine that is already on the call stack must not be resumed again; resuming a coroutine
    // that is not suspended is undefined behaviour.
    if (r == nullptr || r->executing) return;
    r->wait = WaitKind::None;
    r->executing = true;
    // The leaf is resumed rather than the top, since with nested routines only the innermost one
    // is suspended at a wait; Suspend and SetLeaf keep it current.
    const std::coroutine_handle<> leaf = r->leaf;
    leaf.resume();
    // The record cannot have been released while executing (Stop defers), and the deque keeps addresses.
    r = Lookup(handle);
    if (r == nullptr) return;
    r->executing = false;
    if (r->top.done() || r->stopRequested) Finish(handle);
}

void RoutineScheduler::Finish(RoutineHandle handle) {
    Record* r = Lookup(handle);
    if (r == nullptr) return;
    // What is needed later is taken out of the record here, because EraseAt invalidates r.
    const Routine::Handle top = r->top;
    const ObjectId ownerId = r->owner;
    const std::string name = std::move(r->name);
    // Only a routine that ran to its end can report an error; one stopped midway yields null and
    // ends silently.
    const std::exception_ptr error = top.done() ? top.promise().error : nullptr;
    const uint32_t index = handle.index_;
    // Release first: while the frame is destroyed (destructors of its locals run) the handle already
    // reads as not running.
    records_.EraseAt(index);
    --running_;
    // The owner may be gone already; Resolve then gives null and there is no list to tidy.
    Component* owner = static_cast<Component*>(Handles().Resolve(ownerId));
    if (owner != nullptr) std::erase(owner->routines_, handle);
    if (error) {
        Log::Write(LogKind::Exception,
                   "Routine \"" + name + "\" ended by an exception: " + Log::DescribeException(error),
                   Ref<Object>::FromIdUnchecked(ownerId));
    }
    top.destroy();
}

// A routine that stops itself is executing, and its frame cannot be destroyed under it. The flag
// makes Suspend queue nothing, and Resume calls Finish once control returns.
void RoutineScheduler::Stop(RoutineHandle handle) {
    Record* r = Lookup(handle);
    if (r == nullptr) return;
    if (r->executing) {
        r->stopRequested = true;  // finishes its step, ends at its next wait
        return;
    }
    Finish(handle);
}

void RoutineScheduler::StopAllOf(Component& owner) {
    // Copied because Finish erases each handle from owner.routines_ while this loop runs.
    const std::vector<RoutineHandle> handles = owner.routines_;
    for (RoutineHandle h : handles) Stop(h);
}

void RoutineScheduler::StopNamed(Component& owner, std::string_view name) {
    std::vector<RoutineHandle> named;
    for (RoutineHandle h : owner.routines_)
        if (const Record* r = Lookup(h); r != nullptr && r->name == name) named.push_back(h);
    for (RoutineHandle h : named) Stop(h);
}

void RoutineScheduler::RunRoutinePass() {
    if (pollList_.empty()) return;  // nothing waits: no clock to read
    std::vector<RoutineHandle>& batch = pollSpare_;
    // Routines that wait again during the pass append to the now empty pollList_, not to the batch
    // being walked. Swapping also keeps both buffers' capacity.
    batch.swap(pollList_);
    const Clock& clock = Core().clock;
    const double realNow = Core().timeSource->NowSeconds();
    for (RoutineHandle h : batch) {
        Record* r = Lookup(h);
        if (r == nullptr || r->executing) continue;
        bool done = false;
        switch (r->wait) {
            case WaitKind::NextFrame:
                done = true;
                break;
            case WaitKind::ScaledSeconds:
                done = clock.time + kDueTolerance >= r->until;
                break;
            case WaitKind::RealSeconds:
                done = realNow + kDueTolerance >= r->until;
                break;
            case WaitKind::Routine:
                // If the target finished earlier in this same batch, its waiter can go on in this
                // pass; otherwise it notices in the next one.
                done = !IsRunning(r->target);
                break;
            case WaitKind::Custom:
                // The frame test comes first so that KeepWaiting, already asked in Suspend, is not
                // asked again in the frame the wait began.
                done = r->beganFrame != clock.frameCount && !AskKeepWaiting(*r);
                break;
            default:
                continue;  // now waiting on something else
        }
        if (r->beganFrame == clock.frameCount) done = false;  // never in the pass of the frame it began
        if (done) {
            Resume(h);
        } else {
            pollList_.push_back(h);
        }
    }
    batch.clear();
}

// There is no beganFrame test here: an end-of-frame wait begun earlier in a frame is met in that
// frame. A routine that waits again while being resumed lands in the swapped-in list and runs at
// the next call.
void RoutineScheduler::ResumeAll(std::vector<RoutineHandle>& list, std::vector<RoutineHandle>& spare, WaitKind kind) {
    if (list.empty()) return;
    std::vector<RoutineHandle>& batch = spare;
    batch.swap(list);
    for (RoutineHandle h : batch) {
        Record* r = Lookup(h);
        if (r != nullptr && r->wait == kind) Resume(h);
    }
    batch.clear();
}

void RoutineScheduler::RunEndOfFrame() {
    ResumeAll(endOfFrameList_, endOfFrameSpare_, WaitKind::EndOfFrame);
}

void RoutineScheduler::RunEndOfFixedStep() {
    ResumeAll(fixedStepList_, fixedStepSpare_, WaitKind::FixedStep);
}

void RoutineScheduler::StopEverything() {
    for (uint32_t i = 1; i < records_.IndexLimit(); ++i) {
        if (records_.FindAt(i) != nullptr) Finish(HandleOf(i));
    }
    pollList_.clear();
    endOfFrameList_.clear();
    fixedStepList_.clear();
}

}  // namespace detail
}  // namespace engine
