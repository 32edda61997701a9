#pragma once
// Internal: the state and time logic shared by every tween kind (value tweens, sequences, delayed calls,
// shakes, punches, jumps). Owned by the TweenSystem's slot table; handles reach it through TweenRef.
//
// Time model. `time` is the tween's own time including its start delay, from 0 to Span() = delay +
// duration x loops (endless: unbounded). The delay runs once, before the first loop. A move forward
// (MoveForward) walks the loops one by one: each loop passed applies its end state, then fires
// OnStepComplete, so a big delta behaves like many small ones; the last loop's end completes the tween
// (OnUpdate, OnStepComplete, OnComplete, then the kill when it is top-level and auto-killed). A move
// backward (MoveBackward) only re-applies the state at the new time, firing nothing but OnUpdate when
// asked. Loop ends are detected with a tolerance of kTimeEpsilon, so float durations summed from frame
// deltas do not miss an end by a rounding error.
//
// Callbacks may kill, create, pause or complete any tween, this one included: every step re-checks
// `killed` after each callback and stops. Memory is only freed by the system's sweep, when no tween code
// is running (see TweenSystem).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/TweenRef.h"

namespace engine {
class Tween;
class TweenSystem;
}  // namespace engine

namespace engine::detail {

inline constexpr double kTimeEpsilon = 1e-6;
inline constexpr double kEndless = std::numeric_limits<double>::infinity();

enum class TweenEvent : uint8_t { Start, Play, Update, StepComplete, Complete, Kill, Count };

using TweenCallback = std::function<void(Tween)>;

class SequenceCore;

class TweenCore {
    // Whether callbacks_[Update] is set (SetCallback): read by every frame step, so kept with the state.
    bool hasUpdateCallback_ = false;

public:
    explicit TweenCore(double durationSeconds);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Declared in the order a frame step reads them, so that the step of a running tween reads the first
    // line or two of its memory, not its every line (the identity, the id and the callbacks come last).

    // ---- state ---- (bits of one byte, read once by a frame step)
    bool fresh : 1 = true;  // made during the current frame: its first pass advances it by 0
    bool playing : 1 = true;
    bool started : 1 = false;  // start values taken, OnStart fired
    bool complete : 1 = false;
    bool killed : 1 = false;
    bool fromApplied : 1 = false;
    int completedLoops = 0;
    double time = 0.0;

    // ---- settings ----
    double duration = 0.0;  // seconds; with speedBased, a speed until the start values are taken
    double delay = 0.0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    TweenClock clock = TweenClock::Scaled;
    Ease ease = kDefaultEase;
    bool speedBased = false;
    bool relative = false;
    bool snapping = false;
    bool autoKill = true;
    std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
    TweenTarget target;
    SequenceCore* parent = nullptr;  // set while nested in a sequence
    TweenId id;

    // ---- identity ----
    TweenSystem* system = nullptr;
    TweenRef ref;

    void SetCallback(TweenEvent event, TweenCallback callback);
    // This tween as a sequence, or null (cheaper than a cast: asked of every tween freed).
    virtual SequenceCore* AsSequence() { return nullptr; }

    double Span() const { return loops < 0 ? kEndless : delay + duration * loops; }
    double Position() const { return time > delay ? time - delay : 0.0; }
    double LoopTime() const;

    // Top-level frame step: nothing while paused, complete or killed. Virtual so that a kind can run it
    // with its own Apply inlined (see AdvanceWith).
    virtual void Advance(double deltaSeconds) {
        AdvanceWith(deltaSeconds, [this](int loop, double loopTime, double fraction) {
            Apply(loop, loopTime, fraction, true);
        });
    }
    // Advance, with the step that stays inside the current loop (most frames of a running tween) done
    // here: the same as MoveForward's, through `apply` (the kind's Apply with the target just found
    // alive).
    template <class ApplyLive>
    void AdvanceWith(double deltaSeconds, ApplyLive&& apply) {
        if (!playing || complete || !CheckTarget()) return;
        const double toTime = time + deltaSeconds;
        if (started && duration > 0.0) [[likely]] {
            if (toTime <= time) return;
            const double loopStart = delay + duration * completedLoops;
            if (toTime + kTimeEpsilon < loopStart + duration && toTime >= loopStart) [[likely]] {
                time = toTime;
                const double loopTime = toTime - loopStart;
                apply(completedLoops, loopTime, loopTime / duration);
                if (hasUpdateCallback_ && !killed) [[unlikely]]
                    Fire(TweenEvent::Update);
                return;
            }
        }
        MoveForward(toTime, true);
    }
    void MoveForward(double toTime, bool fire);
    void MoveBackward(double toTime, bool fire);
    // Jumps to `position` (delay excluded); forward moves fire callbacks, backward ones do not.
    void Goto(double position, bool andPlay);
    void Complete();
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    void Pause();
    void Play();
    // Marks the tween dead; with `notify`, OnKill runs (only while the target lives). Nested tweens of a
    // sequence die with it silently.
    void Kill(bool notify);
    // From(): the current value becomes the end, the given value (plus the current with `relative`) the
    // start, applied at once. Only value tweens support it.
    virtual bool MakeFrom(bool fromRelative);

    // The eased fraction for a loop fraction f (curve or ease).
    float EaseAt(float f) const {
        if (!curve) [[likely]]
            return Evaluate(ease, f);
        return CurveAt(f);
    }
    bool IsYoyoBackward(int loop) const { return loopType == LoopType::Yoyo && (loop % 2) != 0; }
    Tween Handle() const;
    // True while the target lives; otherwise the tween is killed silently and false is returned.
    bool CheckTarget() {
        if (killed) return false;
        if (target.IsAlive()) return true;
        Kill(false);
        return false;
    }

protected:
    // Takes the start values (and the speed-based duration). Runs once, when the delay has passed.
    virtual void Startup() {}
    // Applies the state at `loopTime` seconds (`fraction` of the loop, 1 at its end; zero-duration
    // loops pass 0 and 1) of loop `loop`.
    virtual void Apply(int loop, double loopTime, double fraction, bool fire) = 0;
    // Called once per finished loop, before OnStepComplete (delayed calls run their action here).
    virtual void LoopEnded() {}
    virtual void KillChildren() {}
    bool HasUpdateCallback() const { return hasUpdateCallback_; }
    // Fires a callback; false when the tween died meanwhile (the caller must stop).
    bool Fire(TweenEvent event);
    // Runs `callback` with this tween's handle unless the target died (then the tween dies silently).
    // Exceptions are logged. False when the tween died meanwhile.
    bool Invoke(const std::shared_ptr<const TweenCallback>& callback);

private:
    using Callbacks = std::array<std::shared_ptr<const TweenCallback>, static_cast<size_t>(TweenEvent::Count)>;

    float CurveAt(float f) const;
    bool EnsureStarted(bool fire);
    // The callback set for `event`, or null.
    std::shared_ptr<const TweenCallback> CallbackOf(TweenEvent event) const {
        return callbacks_ ? (*callbacks_)[static_cast<size_t>(event)] : nullptr;
    }
    // Made with the first callback: most tweens set none, and a frame step reads the kind's own values
    // right after the shared state, so those stay in the tween's first lines.
    std::unique_ptr<Callbacks> callbacks_;
};

}  // namespace engine::detail
