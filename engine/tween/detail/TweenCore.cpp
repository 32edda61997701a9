/*
 * Moves a tween's time through its delay and loops. MoveForward takes the start values once the
 * delay has passed, applies the end state of loops it crosses, then completes or applies the state
 * inside the current loop. MoveBackward works out the loop afresh and reapplies it. Goto,
 * Complete, Restart and Rewind build on these two. Callbacks may kill the tween in the middle of a
 * walk, so killed is read again before the walk goes on.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine::detail {
namespace {

// Endless tweens crossing more loops than this in one step skip the surplus (keeping yoyo parity), so
// a long unscaled gap cannot stall the frame on a tiny looping tween.
constexpr int kMaxLoopsPerStep = 1000;

bool Reached(double time, double mark) {
    return time + kTimeEpsilon >= mark;
}

// An exception ends here, so the walk that ran the callback carries on after it is logged.
void RunGuarded(const TweenCallback& callback, Tween handle, const TweenTarget& target) {
    try {
        callback(handle);
    } catch (...) {
        Log::Exception(std::current_exception(),
                       target.IsObject() ? Ref<Object>::FromIdUnchecked(target.Id()) : Ref<Object>{});
    }
}

}  // namespace

// Negative, infinite and NaN durations become 0, which the loop code handles apart so that it
// never divides by it.
TweenCore::TweenCore(double durationSeconds)
    : duration(std::isfinite(durationSeconds) && durationSeconds > 0.0 ? durationSeconds : 0.0) {}

TweenCore::~TweenCore() = default;

void TweenCore::SetCallback(TweenEvent event, TweenCallback callback) {
    // Clearing a callback on a tween that has none must not allocate the table.
    if (!callback && !callbacks_) return;
    if (!callbacks_) callbacks_ = std::make_unique<Callbacks>();
    auto& slot = (*callbacks_)[static_cast<size_t>(event)];
    if (callback) {
        slot = std::make_shared<const TweenCallback>(std::move(callback));
    } else {
        slot.reset();
    }
    if (event == TweenEvent::Update) hasUpdateCallback_ = static_cast<bool>(slot);
}

double TweenCore::LoopTime() const {
    if (complete) return duration;
    const double t = Position() - duration * completedLoops;
    // A loop end counts up to kTimeEpsilon early: with no delay, duration 1 and time 0.9999995,
    // loop 0 is already finished and the difference is slightly negative.
    return t > 0.0 ? t : 0.0;
}

Tween TweenCore::Handle() const {
    return Tween(ref);
}

float TweenCore::CurveAt(float f) const {
    const float start = curve->StartTime();
    // Stretches f over the curve's own time range: a curve from 2 to 4 is read at 3 for f = 0.5.
    return curve->Evaluate(start + f * (curve->EndTime() - start));
}

bool TweenCore::Fire(TweenEvent event) {
    if (killed) return false;
    // A copy keeps the callback alive even when it replaces itself while running.
    if (!callbacks_) return true;
    std::shared_ptr<const TweenCallback> callback = (*callbacks_)[static_cast<size_t>(event)];
    return callback ? Invoke(callback) : true;
}

bool TweenCore::Invoke(const std::shared_ptr<const TweenCallback>& callback) {
    if (!CheckTarget()) return false;
    RunGuarded(*callback, Handle(), target);
    return !killed;
}

bool TweenCore::EnsureStarted(bool fire) {
    if (started) return true;
    // Set before Startup and the callbacks, so a callback that moves this tween does not take the
    // start values twice.
    started = true;
    if (!CheckTarget()) return false;
    Startup();
    if (killed) return false;
    if (fire) {
        if (!Fire(TweenEvent::Start)) return false;
        if (!Fire(TweenEvent::Play)) return false;
    }
    return true;
}

void TweenCore::MoveForward(double toTime, bool fire) {
    if (killed || complete) return;
    // An unstarted tween passes even with no time gained, so a step of 0 seconds can start one
    // without a delay.
    if (started && toTime <= time) return;
    if (started && duration > 0.0) {
        // Common case: still inside the current loop, no loop end to walk.
        const double loopStart = delay + duration * completedLoops;
        if (toTime + kTimeEpsilon < loopStart + duration && toTime >= loopStart) {
            time = toTime;
            const double loopTime = toTime - loopStart;
            Apply(completedLoops, loopTime, loopTime / duration, fire);
            if (!killed && fire) Fire(TweenEvent::Update);
            return;
        }
    }
    time = std::max(toTime, 0.0);
    if (!Reached(time, delay)) return;
    if (!EnsureStarted(fire)) return;
    // The span is known only now (a speed-based duration is set at start).
    const double span = Span();
    if (time > span) time = span;
    const double position = Position();
    const bool endless = loops < 0;

    int goal;
    if (duration <= 0.0) {
        // Loops of no length cannot be counted by division: a finite tween finishes them in one
        // call, an endless one passes one per call.
        goal = endless ? completedLoops + 1 : loops;
    } else {
        const double passed = std::floor((position + kTimeEpsilon) / duration);
        // The limits are tested on the double first, since casting a value outside int's range is
        // undefined.
        goal = !endless && passed >= loops ? loops
               : passed >= static_cast<double>(std::numeric_limits<int>::max() - 1)
                   ? std::numeric_limits<int>::max() - 1
                   : static_cast<int>(passed);
        if (endless && goal - completedLoops > kMaxLoopsPerStep) {
            // Dropping an even number keeps the yoyo direction: from 0 to a goal of 2501, the
            // surplus 1501 becomes 1500, and loops 1500 to 2500 are walked.
            completedLoops += (goal - completedLoops - kMaxLoopsPerStep) & ~1;
        }
    }

    while (completedLoops < goal) {
        Apply(completedLoops, duration, 1.0, fire);
        if (killed) return;
        ++completedLoops;
        LoopEnded();
        if (killed) return;
        // The last loop leaves before StepComplete, because completion below fires Update ahead of
        // it.
        if (!endless && completedLoops >= loops) break;
        if (fire && !Fire(TweenEvent::StepComplete)) return;
    }

    if (!endless && completedLoops >= loops) {
        complete = true;
        time = span;
        if (fire) {
            if (!Fire(TweenEvent::Update)) return;
            if (!Fire(TweenEvent::StepComplete)) return;
            if (!Fire(TweenEvent::Complete)) return;
        }
        // A nested tween is left alive so that its sequence can rewind and replay it.
        if (parent == nullptr && autoKill) Kill(true);
        return;
    }
    const double loopTime = std::max(0.0, position - duration * completedLoops);
    Apply(completedLoops, loopTime, duration > 0.0 ? std::min(1.0, loopTime / duration) : 0.0, fire);
    if (killed) return;
    if (fire) Fire(TweenEvent::Update);
}

void TweenCore::MoveBackward(double toTime, bool fire) {
    if (killed) return;
    time = std::max(toTime, 0.0);
    complete = false;
    // Without start values there is nothing to apply yet, so only the time moves.
    if (!started) return;
    const double position = Position();
    int loop = 0;
    if (duration > 0.0) {
        loop = static_cast<int>(std::floor(position / duration));
        // The very end belongs to the last loop: 3 loops of 1 second at position 3 give loop 2 at
        // fraction 1.
        if (loops >= 0) loop = std::clamp(loop, 0, loops - 1);
    }
    completedLoops = loop;
    const double loopTime = std::max(0.0, position - duration * loop);
    Apply(loop, loopTime, duration > 0.0 ? std::min(1.0, loopTime / duration) : 0.0, fire);
    if (killed) return;
    if (fire) Fire(TweenEvent::Update);
}

void TweenCore::Goto(double position, bool andPlay) {
    if (killed) return;
    const double to = delay + std::max(position, 0.0);
    if (to >= time || !started) {
        MoveForward(to, true);
    } else {
        MoveBackward(to, false);
    }
    if (!killed) playing = andPlay && !complete;
}

void TweenCore::Complete() {
    if (killed || complete) return;
    if (!CheckTarget()) return;
    // The span must be finite before the move to infinity below, which MoveForward cuts down to
    // it.
    if (loops < 0) loops = completedLoops + 1;  // endless: finish the loop under way
    MoveForward(kEndless, true);
}

void TweenCore::Restart(bool includeDelay) {
    if (killed) return;
    MoveBackward(includeDelay ? 0.0 : delay, false);
    if (killed) return;
    const bool wasPlaying = playing;
    playing = true;
    // An unstarted tween gets its Play event from EnsureStarted instead.
    if (started && !wasPlaying) Fire(TweenEvent::Play);
}

void TweenCore::Rewind(bool includeDelay) {
    if (killed) return;
    MoveBackward(includeDelay ? 0.0 : delay, false);
    playing = false;
}

void TweenCore::Pause() {
    playing = false;
}

void TweenCore::Play() {
    if (killed || complete || playing) return;
    playing = true;
    if (started) Fire(TweenEvent::Play);
}

void TweenCore::Kill(bool notify) {
    if (killed) return;
    // The tween is dead (its handle reads inactive) by the time OnKill runs.
    const bool runKill = notify && CallbackOf(TweenEvent::Kill) && target.IsAlive();
    killed = true;
    playing = false;
    KillChildren();
    if (system != nullptr) system->MarkDirty();
    if (!runKill) return;
    const std::shared_ptr<const TweenCallback> callback = CallbackOf(TweenEvent::Kill);
    // Invoke would refuse here, as CheckTarget fails once killed is set.
    RunGuarded(*callback, Handle(), target);
}

bool TweenCore::MakeFrom(bool /*fromRelative*/) {
    return false;
}

}  // namespace engine::detail
