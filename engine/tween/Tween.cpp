/*
 * Turns handle calls into work on live tween cores. Each call looks its core up afresh through
 * `detail::Resolve` and keeps no pointer afterwards, so a handle whose tween is gone falls back to
 * a default or does nothing. Queries read the core directly, control calls go through `Control`,
 * and the options go through `Configure` except `ApplyLoops`, which has its own check. The
 * `Sequence` builders first narrow the core to a `SequenceCore`, then hand it the resolved nested
 * tween, so the timeline rules live there and not here.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/Assert.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/detail/SequenceCore.h"

namespace engine {
namespace {

using detail::TweenCore;

// A handle operation that controls the tween (not a query): runs inside a system scope so tweens
// killed by the callbacks it fires are freed only after it returns.
template <class F>
void Control(detail::TweenRef ref, F&& f) {
    TweenCore* core = detail::Resolve(ref);
    if (core == nullptr) return;
    // The parent plays a nested tween on its own timeline, so a direct pause or jump would put the
    // two out of step.
    if (!ENGINE_CHECK(core->parent == nullptr,
                      "a tween nested in a sequence is controlled through its sequence"))
        return;
    // Must be open before `f` runs: a callback may kill this very tween, and `core` has to stay
    // valid until `f` returns.
    TweenSystem::Scope scope(*core->system);
    f(*core);
}

// An option change; `beforeStart` options are refused (misuse) once the start values were taken.
template <class F>
void Configure(detail::TweenRef ref, bool beforeStart, const char* rule, F&& f) {
    // With `beforeStart` false the rule text is never used, which is why those callers pass an
    // empty string. With it true, a nested tween is refused as well as a started one.
    TweenCore* core = detail::Resolve(ref);
    if (core == nullptr) return;
    if (beforeStart && !ENGINE_CHECK(!core->started && core->parent == nullptr, rule)) return;
    f(*core);
}

// Cores keep time in double; values are narrowed to float only when they leave through a handle.
float ToFloat(double seconds) {
    return static_cast<float>(seconds);
}

}  // namespace

// ---- queries ----

bool TweenHandle::IsActive() const {
    // `Resolve` also hides cores that are killed but not yet freed, so this turns false as soon as
    // the kill is marked, even inside a callback.
    return detail::Resolve(ref_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* core = detail::Resolve(ref_);
    // `complete` is tested separately because a tween kept after its end can still have `playing`
    // set.
    return core != nullptr && core->playing && !core->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* core = detail::Resolve(ref_);
    return core != nullptr && core->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* core = detail::Resolve(ref_);
    if (core == nullptr) return 0.0f;
    return ToFloat(includeLoops ? core->Position() : core->LoopTime());
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* core = detail::Resolve(ref_);
    if (core == nullptr) return 0.0f;
    if (!includeLoops) return ToFloat(core->duration);
    // The delay is not counted: 0.5 s with 3 loops gives 1.5, whatever the delay.
    return core->loops < 0 ? std::numeric_limits<float>::infinity() : ToFloat(core->duration * core->loops);
}

float TweenHandle::ElapsedFraction(bool includeLoops) const {
    const TweenCore* core = detail::Resolve(ref_);
    if (core == nullptr) return 0.0f;
    // Tested before the duration so that a zero-length tween reads 1 once complete; until then the
    // next line gives 0 and keeps the divisions below away from zero.
    if (core->complete) return 1.0f;
    if (core->duration <= 0.0) return 0.0f;
    if (includeLoops && core->loops >= 0) {
        // With a duration of 2 s, 3 loops and a position of 3 s this gives 3 / 6 = 0.5. The cap
        // keeps the result from passing 1. An endless tween has no total to divide by and falls
        // through to its current loop.
        return ToFloat(std::min(1.0, core->Position() / (core->duration * core->loops)));
    }
    return ToFloat(std::min(1.0, core->LoopTime() / core->duration));
}

float TweenHandle::Delay() const {
    const TweenCore* core = detail::Resolve(ref_);
    return core != nullptr ? ToFloat(core->delay) : 0.0f;
}

float TweenHandle::ElapsedDelay() const {
    const TweenCore* core = detail::Resolve(ref_);
    // `time` runs on past the delay, hence the cap: a delay of 0.5 s at time 0.8 reads 0.5.
    return core != nullptr ? ToFloat(std::min(core->time, core->delay)) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* core = detail::Resolve(ref_);
    return core != nullptr ? core->completedLoops : 0;
}

int TweenHandle::Loops() const {
    const TweenCore* core = detail::Resolve(ref_);
    // 0 can only mean a dead handle as far as `ApplyLoops` goes, since it stores -1 or a count of
    // at least 1.
    return core != nullptr ? core->loops : 0;
}

TweenId TweenHandle::Id() const {
    const TweenCore* core = detail::Resolve(ref_);
    return core != nullptr ? core->id : TweenId{};
}

TweenTarget TweenHandle::Target() const {
    const TweenCore* core = detail::Resolve(ref_);
    return core != nullptr ? core->target : TweenTarget{};
}

// ---- control ----

void TweenHandle::Kill(bool complete) const {
    Control(ref_, [complete](TweenCore& core) {
        // Completing comes first because it needs a tween that is still alive. It may auto-kill
        // the core, but the scope in `Control` delays the freeing, so the `Kill` that follows
        // still works on a valid object.
        if (complete) core.Complete();
        core.Kill(true);
    });
}

void TweenHandle::Complete() const {
    Control(ref_, [](TweenCore& core) { core.Complete(); });
}

void TweenHandle::Goto(float position, bool andPlay) const {
    Control(ref_, [position, andPlay](TweenCore& core) { core.Goto(position, andPlay); });
}

void TweenHandle::Restart(bool includeDelay) const {
    Control(ref_, [includeDelay](TweenCore& core) { core.Restart(includeDelay); });
}

void TweenHandle::Rewind(bool includeDelay) const {
    Control(ref_, [includeDelay](TweenCore& core) { core.Rewind(includeDelay); });
}

void TweenHandle::ApplyPause() const {
    Control(ref_, [](TweenCore& core) { core.Pause(); });
}

void TweenHandle::ApplyPlay() const {
    Control(ref_, [](TweenCore& core) { core.Play(); });
}

void TweenHandle::ApplyTogglePause() const {
    Control(ref_, [](TweenCore& core) {
        // Looks at the flag alone, not at `IsPlaying()`, so a complete tween that still has
        // `playing` set is paused here.
        if (core.playing) {
            core.Pause();
        } else {
            core.Play();
        }
    });
}

// ---- options ----

void TweenHandle::ApplyEase(Ease ease) const {
    Configure(ref_, false, "", [ease](TweenCore& core) {
        core.ease = ease;
        // `ApplyCurve` leaves `ease` in place, so the curve has to be dropped here for the last
        // call to win.
        core.curve.reset();
    });
}

void TweenHandle::ApplyCurve(AnimationCurve curve) const {
    // Capturing by reference is fine because `Configure` runs the lambda before it returns;
    // storing the lambda for later would leave it dangling.
    Configure(ref_, false, "", [&curve](TweenCore& core) {
        core.curve = std::make_shared<const AnimationCurve>(std::move(curve));
    });
}

void TweenHandle::ApplyDelay(float seconds) const {
    Configure(ref_, true, "SetDelay: the tween already started or is nested", [seconds](TweenCore& core) {
        // Negative, infinite and NaN delays all become 0, so the core never holds a delay it could
        // not finish.
        core.delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    });
}

void TweenHandle::ApplyLoops(int loops, LoopType type) const {
    TweenCore* core = detail::Resolve(ref_);
    if (core == nullptr) return;
    // `Configure` can only refuse started and nested tweens together. Here a started tween may
    // still change its loops, and only nesting forbids it.
    if (!ENGINE_CHECK(core->parent == nullptr, "SetLoops: the loops of a nested tween are fixed")) return;
    // -5 is stored as -1, 0 as 1 and 3 as 3, so other code can test `loops < 0` for endless.
    core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core->loopType = type;
}

void TweenHandle::ApplyClock(TweenClock clock) const {
    Configure(ref_, false, "", [clock](TweenCore& core) { core.clock = clock; });
}

void TweenHandle::ApplySpeedBased(bool on) const {
    Configure(ref_, true, "SetSpeedBased: the tween already started or is nested",
              [on](TweenCore& core) { core.speedBased = on; });
}

void TweenHandle::ApplyRelative(bool on) const {
    Configure(ref_, true, "SetRelative: the tween already started or is nested", [on](TweenCore& core) {
        // Order matters in a chain: after `From()` this call is refused and `relative` keeps its
        // earlier value.
        if (!ENGINE_CHECK(!core.fromApplied, "SetRelative after From(): pass the flag to From(relative)"))
            return;
        core.relative = on;
    });
}

void TweenHandle::ApplyFrom(bool relative) const {
    Configure(ref_, true, "From: the tween already started or is nested", [relative](TweenCore& core) {
        // `MakeFrom` does its work inside the check, so `ENGINE_CHECK` has to evaluate its
        // argument in every build.
        ENGINE_CHECK(core.MakeFrom(relative), "From() needs a value tween that has not taken its values yet");
    });
}

void TweenHandle::ApplySnapping(bool on) const {
    Configure(ref_, false, "", [on](TweenCore& core) { core.snapping = on; });
}

void TweenHandle::ApplyAutoKill(bool on) const {
    Configure(ref_, false, "", [on](TweenCore& core) { core.autoKill = on; });
}

void TweenHandle::ApplyId(TweenId id) const {
    Configure(ref_, false, "", [&id](TweenCore& core) { core.id = std::move(id); });
}

void TweenHandle::ApplyTarget(TweenTarget target) const {
    Configure(ref_, false, "", [target](TweenCore& core) { core.target = target; });
}

void TweenHandle::ApplyCallback(detail::TweenEvent event, detail::TweenCallback callback) const {
    // An empty callback is passed on too; that is how `nullptr` reaches the core to clear a slot.
    Configure(ref_, false, "",
              [event, &callback](TweenCore& core) { core.SetCallback(event, std::move(callback)); });
}

// ---- sequences ----

namespace {

detail::SequenceCore* AsSequence(detail::TweenRef ref) {
    // A dead handle resolves to null and the cast keeps it null; a live tween that is no sequence
    // gives null too. The builders below then return the handle unchanged.
    return dynamic_cast<detail::SequenceCore*>(detail::Resolve(ref));
}

}  // namespace

Sequence Sequence::Append(const TweenHandle& tween) const {
    // `End()` is read before the insertion, so the tween starts where the timeline ends now. A
    // dead `tween` arrives as null, which `SequenceCore` has to accept.
    if (detail::SequenceCore* s = AsSequence(ref_)) s->Insert(s->End(), detail::Resolve(tween.Ref()));
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    // After appending a 1 s tween and then another to an empty sequence, the last start is 1, so
    // the joined tween also starts at 1.
    if (detail::SequenceCore* s = AsSequence(ref_)) s->Insert(s->LastStart(), detail::Resolve(tween.Ref()));
    return *this;
}

Sequence Sequence::Insert(float time, const TweenHandle& tween) const {
    if (detail::SequenceCore* s = AsSequence(ref_)) s->Insert(time, detail::Resolve(tween.Ref()));
    return *this;
}

Sequence Sequence::Prepend(const TweenHandle& tween) const {
    if (detail::SequenceCore* s = AsSequence(ref_)) s->Prepend(detail::Resolve(tween.Ref()));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (detail::SequenceCore* s = AsSequence(ref_)) s->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (detail::SequenceCore* s = AsSequence(ref_)) s->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::AddCallback(Where where, float time, detail::TweenCallback callback) const {
    detail::SequenceCore* s = AsSequence(ref_);
    // An empty callback, such as the one `Wrap` makes from `nullptr`, adds no item at all.
    if (s == nullptr || !callback) return *this;
    // Only `At` reads `time`; the other two callers pass 0 as a filler.
    switch (where) {
        case Where::End:
            s->InsertCallback(s->End(), std::move(callback));
            break;
        case Where::At:
            s->InsertCallback(time, std::move(callback));
            break;
        case Where::Start:
            s->PrependCallback(std::move(callback));
            break;
    }
    return *this;
}

// ---- waits ----

bool TweenWait::KeepWaiting() {
    const TweenCore* core = detail::Resolve(tween_);
    if (core == nullptr) return false;
    // Death has already ended both kinds of wait above. A tween kept after completion releases a
    // completion wait but holds a kill wait until it is killed.
    return until_ == Until::Kill || !core->complete;
}

}  // namespace engine
