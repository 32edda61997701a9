#pragma once
// TweenHandle: what game code holds of a tween. A small value (copy freely) naming a tween by slot,
// generation and engine epoch: once the tween is gone (completed and auto-killed, killed, its target
// destroyed, the engine reset) every handle to it reads as inactive, and every call on it does nothing
// and answers the defaults (false, 0). Main thread only.
//
// TweenSettings<Self> adds the chainable options; Tween and Sequence are the two handle types:
//   Tweens::LocalMoveY(t, 20.0f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(done);
//
// Options are meant to be set right after creation, before the tween's first update (the next tween
// pass, within the same frame when created before OnAfterUpdate): the delay, From(), SetRelative() and
// SetSpeedBased() have no effect once the start values were taken, and the nesting options of a tween
// inside a sequence are fixed when it is nested. Ease, callbacks, id and target may change any time.
//
// Callbacks (one of each kind; setting one replaces the previous; nullptr clears) take no argument or
// the tween's Tween handle (read ElapsedFraction() there). Order within one update: OnStart and OnPlay
// (first update after the delay), the value, OnUpdate; at a loop end OnStepComplete; at the end OnUpdate,
// OnStepComplete, OnComplete, then OnKill when auto-killed. OnComplete fires exactly once per run
// (again only after Restart/Goto backward). A tween killed without completing never calls OnComplete;
// OnKill runs at any kill while the target lives. A tween whose target was destroyed ends silently: no
// callback at all. Exceptions from callbacks are logged and the tween goes on.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenRef.h"

namespace engine {

class Tween;

class TweenHandle {
public:
    constexpr TweenHandle() = default;

    bool IsNull() const { return ref_.index == 0; }
    // Alive: not yet killed or auto-killed (a paused or complete-but-kept tween is active).
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, the delay excluded: of all loops, or of the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of all loops (infinity when endless) or of one loop; speed-based tweens know it once
    // started.
    float Duration(bool includeLoops = true) const;
    // Elapsed / Duration in [0, 1] (endless tweens: of the current loop).
    float ElapsedFraction(bool includeLoops = true) const;
    float Delay() const;
    float ElapsedDelay() const;
    int CompletedLoops() const;
    int Loops() const;
    TweenId Id() const;
    TweenTarget Target() const;

    // Kills the tween; with `complete` it first jumps to its end (end state, OnComplete). Killing a
    // tween without completing never calls its OnComplete. A tween nested in a sequence is controlled
    // through its sequence (misuse otherwise).
    void Kill(bool complete = false) const;
    // Jumps to the end (all loops; the current loop for endless tweens), firing the callbacks on the
    // way; then auto-kills.
    void Complete() const;
    // Jumps to `position` seconds (delay excluded, loops included); forward jumps fire the callbacks
    // passed, backward jumps do not. Leaves the tween paused unless `andPlay`.
    void Goto(float position, bool andPlay = false) const;
    // Back to the start values (keeping the ones taken at the first start) and playing; with
    // `includeDelay` the delay runs again. Needs a tween still active (SetAutoKill(false) to keep one
    // after its end).
    void Restart(bool includeDelay = true) const;
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true) const;

    // Waits for the end of the tween: completion or death / death only. See engine/tween/TweenWait.h.
    TweenWait WaitForCompletion() const { return TweenWait(ref_, TweenWait::Until::CompleteOrKill); }
    TweenWait WaitForKill() const { return TweenWait(ref_, TweenWait::Until::Kill); }

    detail::TweenRef Ref() const { return ref_; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.ref_ == b.ref_; }

protected:
    explicit constexpr TweenHandle(detail::TweenRef ref) : ref_(ref) {}

    void ApplyEase(Ease ease) const;
    void ApplyCurve(AnimationCurve curve) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplyClock(TweenClock clock) const;
    void ApplySpeedBased(bool on) const;
    void ApplyRelative(bool on) const;
    void ApplyFrom(bool relative) const;
    void ApplySnapping(bool on) const;
    void ApplyAutoKill(bool on) const;
    void ApplyId(TweenId id) const;
    void ApplyTarget(TweenTarget target) const;
    void ApplyCallback(detail::TweenEvent event, detail::TweenCallback callback) const;
    void ApplyPause() const;
    void ApplyPlay() const;
    void ApplyTogglePause() const;

    template <class F>
    static detail::TweenCallback Wrap(F&& f);

    detail::TweenRef ref_;
};

template <class Self>
class TweenSettings : public TweenHandle {
public:
    constexpr TweenSettings() = default;

    // Ease of each loop; default kDefaultEase (OutQuad).
    Self SetEase(Ease ease) const { return ApplyEase(ease), self(); }
    // A curve as the ease: its time range is stretched over the loop, its value is the eased fraction.
    Self SetEase(AnimationCurve curve) const { return ApplyCurve(std::move(curve)), self(); }
    // Seconds before the first loop (once, not per loop).
    Self SetDelay(float seconds) const { return ApplyDelay(seconds), self(); }
    // -1 (any negative): endless; 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return ApplyLoops(loops, type), self();
    }
    Self SetUpdate(TweenClock clock) const { return ApplyClock(clock), self(); }
    // true: the unscaled clock (runs while the time scale is 0); false: the scaled clock.
    Self SetIgnoreTimeScale(bool ignore = true) const {
        return ApplyClock(ignore ? TweenClock::Unscaled : TweenClock::Scaled), self();
    }
    // The duration given at creation is a speed (units per second) and becomes distance / speed when the
    // tween starts. Not for tweens nested in sequences.
    Self SetSpeedBased(bool on = true) const { return ApplySpeedBased(on), self(); }
    // The end value is an offset from the start value.
    Self SetRelative(bool on = true) const { return ApplyRelative(on), self(); }
    // Runs from the given value to the current one: the current value is taken now as the end, and the
    // given value (plus the current one with `relative`) is applied at once. Value tweens only.
    Self From(bool relative = false) const { return ApplyFrom(relative), self(); }
    // Rounds applied values to whole numbers.
    Self SetSnapping(bool on = true) const { return ApplySnapping(on), self(); }
    // true (default): the tween dies at its end; false: it stays, complete, for Restart/Goto.
    Self SetAutoKill(bool on) const { return ApplyAutoKill(on), self(); }
    Self SetId(TweenId id) const { return ApplyId(std::move(id)), self(); }
    Self SetTarget(TweenTarget target) const { return ApplyTarget(target), self(); }

    template <class F>
    Self OnStart(F&& f) const {
        return ApplyCallback(detail::TweenEvent::Start, Wrap(std::forward<F>(f))), self();
    }
    template <class F>
    Self OnPlay(F&& f) const {
        return ApplyCallback(detail::TweenEvent::Play, Wrap(std::forward<F>(f))), self();
    }
    template <class F>
    Self OnUpdate(F&& f) const {
        return ApplyCallback(detail::TweenEvent::Update, Wrap(std::forward<F>(f))), self();
    }
    template <class F>
    Self OnStepComplete(F&& f) const {
        return ApplyCallback(detail::TweenEvent::StepComplete, Wrap(std::forward<F>(f))), self();
    }
    template <class F>
    Self OnComplete(F&& f) const {
        return ApplyCallback(detail::TweenEvent::Complete, Wrap(std::forward<F>(f))), self();
    }
    template <class F>
    Self OnKill(F&& f) const {
        return ApplyCallback(detail::TweenEvent::Kill, Wrap(std::forward<F>(f))), self();
    }

    Self Pause() const { return ApplyPause(), self(); }
    // Resumes a paused tween (OnPlay fires when it had started).
    Self Play() const { return ApplyPlay(), self(); }
    Self TogglePause() const { return ApplyTogglePause(), self(); }

protected:
    explicit constexpr TweenSettings(detail::TweenRef ref) : TweenHandle(ref) {}

private:
    Self self() const { return Self(ref_); }
};

template <class F>
detail::TweenCallback TweenHandle::Wrap(F&& f) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_same_v<Fn, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_invocable_v<Fn&, Tween>) {
        return detail::TweenCallback(std::forward<F>(f));
    } else {
        static_assert(std::is_invocable_v<Fn&>, "a tween callback takes no argument or the Tween");
        if constexpr (requires { typename Fn::result_type; }) {  // a std::function: it may be empty
            if (!static_cast<bool>(f)) return {};
        }
        return [fn = Fn(std::forward<F>(f))](const auto& /*tween*/) mutable { fn(); };
    }
}

}  // namespace engine
