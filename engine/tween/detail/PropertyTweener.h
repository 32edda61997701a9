#pragma once
// Internal: a tween of one value reached through a getter and a setter.
//
// Start values: taken from the getter when the tween starts (its first update after its delay), so a
// tween made while another still moves the same property starts from wherever that one left it. With
// `relative` the given value is an offset added to the start. From() instead takes the current value as
// the end and applies the given start at once. Speed-based tweens turn the given speed (units per
// second; degrees per second for rotations) into a duration at start.
//
// The getter and setter are only called while the tween's target lives (TweenCore::CheckTarget), so
// they may hold plain pointers to it.
#include <bit>
#include <cstdint>
#include <utility>

#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine::detail {

template <class T, class Getter, class Setter>
class PropertyTweener final : public TweenCore {
    using Traits = TweenValue<T>;

public:
    PropertyTweener(Getter getter, Setter setter, T endValue, double durationSeconds)
        : TweenCore(durationSeconds),
          setter_(std::move(setter)),
          getter_(std::move(getter)),
          param_(endValue) {}

    bool MakeFrom(bool fromRelative) override {
        if (started || fromApplied || !CheckTarget()) return false;
        const T current = getter_();
        end_ = current;
        start_ = fromRelative ? Traits::Add(current, param_) : param_;
        fromApplied = true;
        Set(start_);
        return true;
    }

protected:
    void Startup() override {
        if (!fromApplied) {
            start_ = getter_();
            end_ = relative ? Traits::Add(start_, param_) : param_;
        }
        change_ = Traits::Sub(end_, start_);
        if (speedBased) {
            const double speed = duration;
            duration = speed > 0.0 ? Traits::Distance(change_) / speed : 0.0;
        }
    }

    void Apply(int loop, double /*loopTime*/, double fraction, bool /*fire*/) override {
        if (CheckTarget()) ApplyLive(loop, fraction);
    }

public:
    void Advance(double deltaSeconds) override {
        if (!StepInLoop(deltaSeconds)) AdvanceAnyWay(deltaSeconds);
    }

private:
    // The frame of most value tweens, done in straight-line code that calls nothing, so that the pass
    // pays no register saves for the rarer ways: a tween with no target to check, running inside its
    // loop with the default or the linear ease, no curve, no snapping, no incremental loops and no update
    // callback. The same as AdvanceAnyWay, which takes every other case (false: nothing done).
    bool StepInLoop(double deltaSeconds) {
        if (!playing || complete || killed || !started || HasUpdateCallback() || curve || snapping ||
            target.IsObject() || loopType == LoopType::Incremental || !(duration > 0.0) ||
            (ease != Ease::OutQuad && ease != Ease::Linear))
            return false;
        const double toTime = time + deltaSeconds;
        if (toTime <= time) return true;
        const double loopStart = delay + duration * completedLoops;
        if (!(toTime + kTimeEpsilon < loopStart + duration && toTime >= loopStart)) return false;
        time = toTime;
        const double loopTime = toTime - loopStart;
        float f = static_cast<float>(loopTime / duration);
        if (IsYoyoBackward(completedLoops)) f = 1.0f - f;
        // Inside the loop f is in [0, 1] already: Evaluate's clamp would keep it as it is.
        const float e = ease == Ease::OutQuad ? f * (2.0f - f) : f;
        const uint32_t bits = std::bit_cast<uint32_t>(e);
        const bool atStart = (bits << 1) == 0u;
        if (atStart || bits == std::bit_cast<uint32_t>(1.0f)) [[unlikely]] {
            setter_(atStart ? start_ : end_);
        } else {
            setter_(Traits::Interpolate(start_, change_, e));
        }
        return true;
    }

    [[gnu::noinline]] void AdvanceAnyWay(double deltaSeconds) {
        AdvanceWith(deltaSeconds, [this](int loop, double, double fraction) { ApplyLive(loop, fraction); });
    }

    // Apply, the target being alive.
    void ApplyLive(int loop, double fraction) {
        float f = static_cast<float>(fraction);
        if (IsYoyoBackward(loop)) f = 1.0f - f;
        const float e = EaseAt(f);
        // 0 (of either sign) and 1 told by their bits: two integer tests, no unordered float compares.
        const uint32_t bits = std::bit_cast<uint32_t>(e);
        const bool atStart = (bits << 1) == 0u;
        if (loopType == LoopType::Incremental && loop > 0) [[unlikely]] {
            Set(Traits::Interpolate(Traits::Add(start_, Traits::Scale(change_, loop)), change_, e));
        } else if (atStart || bits == std::bit_cast<uint32_t>(1.0f)) [[unlikely]] {
            Set(atStart ? start_ : end_);  // the exact ends, not start + (end - start)
        } else {
            Set(Traits::Interpolate(start_, change_, e));
        }
    }

    void Set(T value) {
        if (snapping) [[unlikely]]
            value = Traits::Snap(value);
        setter_(value);
    }

    // What a frame step reads first, next to the shared state.
    Setter setter_;
    T start_{};
    T change_{};
    T end_{};
    Getter getter_;
    T param_;
};

}  // namespace engine::detail
