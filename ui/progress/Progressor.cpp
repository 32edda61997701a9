/*
 * Every change runs one route: a setter clamps the number and stores it in `value_` or
 * `animateValue_`, the mode decides what happens to the animated side, the views redraw, then the
 * events fire. The stored fields stay raw; flooring for whole numbers happens in the reads, so it
 * can be switched off without loss. In Smooth mode the `Follow` coroutine closes the gap between
 * the two fields frame by frame, and `follow_` keeps a second one from starting. Views and
 * listeners run inside these calls and may call back in, which is why lists are copied and event
 * values read late.
 */
#include "ui/progress/Progressor.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/math/Scalar.h"
#include "ui/progress/ProgressTarget.h"

namespace Nimbo::UI::ProgressSystem {

const char* ToString(AnimateValueMode mode) {
    switch (mode) {
        case AnimateValueMode::Instant: return "Instant";
        case AnimateValueMode::Smooth: return "Smooth";
        case AnimateValueMode::Custom: return "Custom";
    }
    return "(unknown)";
}

namespace {

// Gives an out-of-range mode its number, so a stored 7 is logged as "7". The test relies on the
// exact text `ToString` returns for unknown modes.
std::string NameOf(AnimateValueMode mode) {
    const std::string name = ToString(mode);
    return name == "(unknown)" ? std::to_string(static_cast<int>(mode)) : name;
}

}  // namespace

// `follow_` is left out on purpose: the running routine belongs to the source, and the copy starts
// its own when enabled. A new field must be added to this list by hand or copies get its default.
Progressor::Progressor(const Progressor& other)
    : engine::Component(other),
      onValueChanged(other.onValueChanged),
      onProgressChanged(other.onProgressChanged),
      onAnimateValueChanged(other.onAnimateValueChanged),
      onAnimateProgressChanged(other.onAnimateProgressChanged),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      value_(other.value_),
      animateValueMode_(other.animateValueMode_),
      animateValue_(other.animateValue_),
      animateValueSpeed_(other.animateValueSpeed_),
      wholeNumbers_(other.wholeNumbers_),
      listProgressTarget_(other.listProgressTarget_) {}

// The copied list still refers to the source's views until each reference goes through the map.
void Progressor::OnCloned(const engine::CloneMap& map) {
    for (engine::Ref<ProgressTarget>& t : listProgressTarget_) t = map.Map(t);
}

// Floor, not truncation: 2.7 reads as 2 and -0.5 as -1.
float Progressor::Read(float raw) const {
    return wholeNumbers_ ? std::floor(raw) : raw;
}

float Progressor::Fraction(float v) const {
    const float min = MinValue();
    const float max = MaxValue();
    return max == min ? 0.0f : (v - min) / (max - min);
}

// `std::clamp` is undefined when the upper bound is below the lower one. With min 5 and max 3 the
// upper bound becomes 5, so every number clamps to 5.
float Progressor::Clamp(float v) const {
    return std::clamp(v, minValue_, std::max(minValue_, maxValue_));
}

// Takes a callable rather than a number so that the value is read just before the event goes out.
// If a listener of an earlier event changes the value, later events report the new one.
template <class F>
void Progressor::Fire(const ProgressorEditorEvent& event, F value) {
    // UiEvent logs a listener's exception per listener; the value read itself cannot throw.
    event.Invoke(value());
}

void Progressor::FireAll() {
    Fire(onValueChanged, [this] { return Value(); });
    Fire(onProgressChanged, [this] { return Progress(); });
    FireAnimated();
}

void Progressor::FireAnimated() {
    Fire(onAnimateValueChanged, [this] { return AnimateValue(); });
    Fire(onAnimateProgressChanged, [this] { return AnimateProgress(); });
}

void Progressor::UpdateProgressTarget() {
    // Iterates over a copy because a view may add or remove views while it redraws. One removed
    // during the pass is still redrawn in it; one added waits for the next.
    const std::vector<engine::Ref<ProgressTarget>> targets = listProgressTarget_;
    for (const engine::Ref<ProgressTarget>& ref : targets) {
        ProgressTarget* target = ref.Get();
        // Null references are skipped but stay in the list, so `CountProgressTarget` still counts
        // them.
        if (target == nullptr) continue;
        try {
            target->UpdateTarget(*this);
        } catch (...) {
            engine::Log::Exception(std::current_exception(), &Owner());
            return;
        }
    }
}

// ---- value and animated value ----

void Progressor::SetValueInternal(float v, bool updateTargets, bool notify) {
    v = Clamp(v);
    // Compared after clamping: on a 0 to 1 range, setting 1.5 while at 1 does nothing.
    if (v == value_) return;
    value_ = v;
    switch (animateValueMode_) {
        case AnimateValueMode::Instant: animateValue_ = v; break;
        // A routine already under way needs no restart, since it reads `value_` anew each frame.
        case AnimateValueMode::Smooth: StartFollow(); break;
        case AnimateValueMode::Custom: break;
        // An unknown mode is only logged; the value is already stored, and the redraw and value
        // events still follow.
        default: engine::Log::Error("Chưa code cho animate value này: " + NameOf(animateValueMode_), &Owner());
    }
    if (updateTargets) UpdateProgressTarget();
    if (!notify) return;
    Fire(onValueChanged, [this] { return Value(); });
    Fire(onProgressChanged, [this] { return Progress(); });
    if (animateValueMode_ == AnimateValueMode::Instant) FireAnimated();
}

void Progressor::SetAnimateValueInternal(float v, bool updateTargets, bool notify) {
    v = Clamp(v);
    if (v == animateValue_) return;
    animateValue_ = v;
    switch (animateValueMode_) {
        // The animated value has just been moved off the value, so the routine starts pulling it
        // back.
        case AnimateValueMode::Smooth: StartFollow(); break;
        case AnimateValueMode::Instant:
        case AnimateValueMode::Custom: break;
        default: engine::Log::Error("Chưa code cho animate value này: " + NameOf(animateValueMode_), &Owner());
    }
    if (updateTargets) UpdateProgressTarget();
    if (notify) FireAnimated();
}

void Progressor::SetProgress(float p) {
    // Interpolates between the raw limits: 0.25 on a range of 10 to 30 gives 10 + 20 x 0.25 = 15.
    SetValue(minValue_ + (maxValue_ - minValue_) * engine::math::Clamp01(p));
}

void Progressor::SetProgressSilent(float p) {
    SetValueSilent(minValue_ + (maxValue_ - minValue_) * engine::math::Clamp01(p));
}

void Progressor::SetAnimateProgress(float p) {
    SetAnimateValue(minValue_ + (maxValue_ - minValue_) * engine::math::Clamp01(p));
}

void Progressor::SetAnimateProgressSilent(float p) {
    SetAnimateValueSilent(minValue_ + (maxValue_ - minValue_) * engine::math::Clamp01(p));
}

void Progressor::SetInverseProgress(float p) {
    SetProgress(1.0f - engine::math::Clamp01(p));
}

void Progressor::SetInverseAnimateProgress(float p) {
    SetAnimateProgress(1.0f - engine::math::Clamp01(p));
}

void Progressor::SetValueAndAnimateValue(float v) {
    // In Smooth mode this may start the routine, but the next call closes the gap and the routine
    // ends at its first check. In Instant mode it already moves both fields, so the next call
    // returns early.
    SetValueInternal(v, false, false);
    SetAnimateValueInternal(v, false, false);
    UpdateProgressTarget();
    FireAll();
}

void Progressor::SetValueAndAnimateValueSilent(float v) {
    SetValueInternal(v, false, false);
    SetAnimateValueInternal(v, false, false);
    UpdateProgressTarget();
}

// ---- range ----

void Progressor::SetMinValueInternal(float v, bool updateTargets, bool notify) {
    if (v == minValue_) return;
    const float oldValue = value_;
    const float oldAnimate = animateValue_;
    minValue_ = v;
    AfterRangeChange(oldValue, oldAnimate, updateTargets, notify);
}

void Progressor::SetMaxValueInternal(float v, bool updateTargets, bool notify) {
    if (v == maxValue_) return;
    const float oldValue = value_;
    const float oldAnimate = animateValue_;
    maxValue_ = v;
    AfterRangeChange(oldValue, oldAnimate, updateTargets, notify);
}

// Lowering the maximum from 10 to 5 with the value at 4 leaves the value alone but moves progress
// from 0.4 to 0.8, hence the unconditional progress events. No follow is started, because clamping
// both fields to one range cannot open a gap between them.
void Progressor::AfterRangeChange(float oldValue, float oldAnimate, bool updateTargets, bool notify) {
    value_ = Clamp(value_);
    animateValue_ = Clamp(animateValue_);
    if (updateTargets) UpdateProgressTarget();
    if (!notify) return;
    if (value_ != oldValue) Fire(onValueChanged, [this] { return Value(); });
    Fire(onProgressChanged, [this] { return Progress(); });
    if (animateValue_ != oldAnimate) Fire(onAnimateValueChanged, [this] { return AnimateValue(); });
    Fire(onAnimateProgressChanged, [this] { return AnimateProgress(); });
}

// ---- modes ----

void Progressor::SetAnimateValueMode(AnimateValueMode mode) {
    if (mode == animateValueMode_) return;
    animateValueMode_ = mode;
    switch (mode) {
        case AnimateValueMode::Smooth: StartFollow(); return;
        case AnimateValueMode::Instant:
        case AnimateValueMode::Custom: StopFollow(); return;
    }
    StopFollow();
    engine::Log::Error("Not code for AnimateValueMode: " + NameOf(mode), &Owner());
}

void Progressor::SetWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    UpdateProgressTarget();
    FireAll();
}

// Skips the equality check and the mode switch of `SetValueInternal`: an unchanged number still
// redraws, and `animateValue_` is left as it was.
void Progressor::SetValue_Editor(float v) {
    value_ = Clamp(v);
    UpdateProgressTarget();
    Fire(onValueChanged, [this] { return Value(); });
    Fire(onProgressChanged, [this] { return Progress(); });
}

void Progressor::SetAnimateValue_Editor(float v) {
    animateValue_ = Clamp(v);
    UpdateProgressTarget();
    FireAnimated();
}

// ---- views ----

bool Progressor::AddProgressTarget(ProgressTarget& target) {
    const engine::Ref<ProgressTarget> ref(&target);
    if (std::find(listProgressTarget_.begin(), listProgressTarget_.end(), ref) != listProgressTarget_.end())
        return false;
    listProgressTarget_.push_back(ref);
    // The view is already listed at this point, so one that throws on its first draw stays listed
    // and the call still returns true.
    try {
        target.UpdateTarget(*this);
    } catch (...) {
        engine::Log::Exception(std::current_exception(), &Owner());
    }
    return true;
}

bool Progressor::RemoveProgressTarget(const ProgressTarget& target) {
    // The cast only serves to build a comparable reference; nothing is written through it.
    const engine::Ref<ProgressTarget> ref(&const_cast<ProgressTarget&>(target));
    const auto it = std::find(listProgressTarget_.begin(), listProgressTarget_.end(), ref);
    if (it == listProgressTarget_.end()) return false;
    listProgressTarget_.erase(it);
    return true;
}

void Progressor::ForeachListProgressTarget(const std::function<void(ProgressTarget&)>& action) {
    // Copied so that the action may add or remove views. Unlike in `UpdateProgressTarget`, an
    // exception from the action reaches the caller.
    const std::vector<engine::Ref<ProgressTarget>> targets = listProgressTarget_;
    for (const engine::Ref<ProgressTarget>& ref : targets)
        if (ProgressTarget* target = ref.Get()) action(*target);
}

// ---- follow routine ----

void Progressor::StartFollow() {
    // An inactive object is left to `OnEnable`, which finds the remaining gap and starts the
    // routine then.
    if (!Owner().ActiveInHierarchy() || follow_.IsRunning() || value_ == animateValue_) return;
    follow_ = StartRoutine(Follow(), "Follow");
}

void Progressor::StopFollow() {
    StopRoutine(follow_);
    follow_ = {};
}

// Waits a frame before its first check, so a gap closed within the same frame ends it without a
// redraw or event. The exit is an exact float comparison and relies on `MoveTowards` landing on
// `value_`. At speed 2, going from 0 to 1 takes half a second of game time.
engine::Routine Progressor::Follow() {
    for (;;) {
        co_await engine::NextFrame{};
        if (animateValue_ == value_) break;
        animateValue_ = engine::math::MoveTowards(animateValue_, value_, animateValueSpeed_ * engine::Time::Delta());
        UpdateProgressTarget();
        FireAnimated();
    }
    // Cleared by the routine itself so that the next `StartFollow` can begin a new one.
    follow_ = {};
}

void Progressor::OnStart() {
    UpdateProgressTarget();
    FireAll();
}

// The gap between the two fields is the only record of a follow that `OnDisable` cut short, or of
// a Smooth change made while inactive.
void Progressor::OnEnable() {
    if (!follow_.IsRunning() && animateValue_ != value_) follow_ = StartRoutine(Follow(), "Follow");
}

void Progressor::OnDisable() {
    StopFollow();
}

}  // namespace Nimbo::UI::ProgressSystem
