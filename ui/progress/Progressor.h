#pragma once
// Progressor: the value model of bars and gauges. A value within [min, max], an animated value that
// follows it, four events and any number of views (ProgressTarget) redrawn from it.
//
// Animated value by mode: Instant, it is the value; Smooth, it moves toward the value at
// animateValueSpeed units per second of game time, one step per frame (a follow routine of this
// component, running while it is active); Custom, only the caller sets it.
//
// Reads (Value, MinValue, MaxValue, AnimateValue, the progresses) are floored when wholeNumbers is on.
// Progress = (value - min) / (max - min), 0 when max = min; the inverse reads are 1 - that.
//
// Setters clamp to [min, max] and do nothing when the clamped number equals the field. A value change:
// Instant also moves the animated value, Smooth starts the follow routine; then the views redraw (in
// list order; a view that throws is logged and ends that redraw) and onValueChanged and
// onProgressChanged fire (with Instant also the two animated events). The Silent forms redraw without
// events. A minimum or maximum change pulls the value and the animated value inside the new range and
// fires the value events only for what moved, the progress events always.
//
// Lifecycle: at its first frame every view redraws and all four events fire; when it becomes active with
// the animated value off the value the follow routine starts (in any mode); inactive, it stops.
// Main thread only.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/UiEvent.h"

namespace Nimbo::UI::ProgressSystem {

class ProgressTarget;

enum class AnimateValueMode { Instant = 0, Smooth = 1, Custom = 2 };
const char* ToString(AnimateValueMode mode);

using ProgressorEditorEvent = engine::UiEvent<float>;

class Progressor : public engine::Component {
public:
    Progressor() = default;
    Progressor(const Progressor& other);

    ProgressorEditorEvent onValueChanged;
    ProgressorEditorEvent onProgressChanged;
    ProgressorEditorEvent onAnimateValueChanged;
    ProgressorEditorEvent onAnimateProgressChanged;

    float MinValue() const { return Read(minValue_); }
    float MaxValue() const { return Read(maxValue_); }
    float Value() const { return Read(value_); }
    float AnimateValue() const { return Read(animateValueMode_ == AnimateValueMode::Instant ? value_ : animateValue_); }
    float Progress() const { return Fraction(Value()); }
    float AnimateProgress() const { return Fraction(AnimateValue()); }
    float InverseProgress() const { return 1.0f - Progress(); }
    float InverseAnimateProgress() const { return 1.0f - AnimateProgress(); }
    // Exact equality of the raw fields.
    bool IsProgressMax() const { return value_ == maxValue_; }
    bool IsProgressMin() const { return value_ == minValue_; }
    bool IsAnimateProgressMax() const { return animateValue_ == maxValue_; }
    bool IsAnimateProgressMin() const { return animateValue_ == minValue_; }

    void SetValue(float v) { SetValueInternal(v, true, true); }
    void SetValueSilent(float v) { SetValueInternal(v, true, false); }
    void SetAnimateValue(float v) { SetAnimateValueInternal(v, true, true); }
    void SetAnimateValueSilent(float v) { SetAnimateValueInternal(v, true, false); }
    void SetProgress(float p);
    void SetProgressSilent(float p);
    void SetAnimateProgress(float p);
    void SetAnimateProgressSilent(float p);
    void SetInverseProgress(float p);
    void SetInverseAnimateProgress(float p);
    // Both at once, without their own events; then one redraw and (not Silent) all four events.
    void SetValueAndAnimateValue(float v);
    void SetValueAndAnimateValueSilent(float v);
    void SetMinValue(float v) { SetMinValueInternal(v, true, true); }
    void SetMinValueSilent(float v) { SetMinValueInternal(v, true, false); }
    void SetMaxValue(float v) { SetMaxValueInternal(v, true, true); }
    void SetMaxValueSilent(float v) { SetMaxValueInternal(v, true, false); }

    AnimateValueMode GetAnimateValueMode() const { return animateValueMode_; }
    void SetAnimateValueMode(AnimateValueMode mode);
    float AnimateValueSpeed() const { return animateValueSpeed_; }
    void SetAnimateValueSpeed(float speed) { animateValueSpeed_ = speed; }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    // False when already listed; otherwise added and redrawn at once.
    bool AddProgressTarget(ProgressTarget& target);
    bool RemoveProgressTarget(const ProgressTarget& target);
    int CountProgressTarget() const { return static_cast<int>(listProgressTarget_.size()); }
    void ForeachListProgressTarget(const std::function<void(ProgressTarget&)>& action);

    // Designer hooks: the clamped number is stored, the views redraw and the matching pair of events fires.
    void SetValue_Editor(float v);
    void SetAnimateValue_Editor(float v);

    void SetValueInternal(float v, bool updateTargets, bool notify);
    void SetAnimateValueInternal(float v, bool updateTargets, bool notify);
    void UpdateProgressTarget();

    bool IsFollowing() const { return follow_.IsRunning(); }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float Read(float raw) const;
    float Fraction(float v) const;
    float Clamp(float v) const;
    void SetMinValueInternal(float v, bool updateTargets, bool notify);
    void SetMaxValueInternal(float v, bool updateTargets, bool notify);
    void AfterRangeChange(float oldValue, float oldAnimate, bool updateTargets, bool notify);
    void StartFollow();
    void StopFollow();
    engine::Routine Follow();
    void FireAll();
    void FireAnimated();
    template <class F>
    void Fire(const ProgressorEditorEvent& event, F value);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    AnimateValueMode animateValueMode_ = AnimateValueMode::Instant;
    float animateValue_ = 0.0f;
    float animateValueSpeed_ = 2.0f;
    bool wholeNumbers_ = false;
    std::vector<engine::Ref<ProgressTarget>> listProgressTarget_;
    engine::RoutineHandle follow_;
};

}  // namespace Nimbo::UI::ProgressSystem
