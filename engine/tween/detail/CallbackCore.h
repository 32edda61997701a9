#pragma once
// Internal: a delayed call. Its loop lasts the delay; the action runs at the end of every loop (so
// SetLoops(-1) repeats it every `delay` seconds), before OnStepComplete.
#include <memory>

#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

class CallbackCore final : public TweenCore {
public:
    CallbackCore(double delaySeconds, TweenCallback action)
        : TweenCore(delaySeconds), action_(std::make_shared<const TweenCallback>(std::move(action))) {
        ease = Ease::Linear;
    }

protected:
    void Apply(int, double, double, bool) override {}
    void LoopEnded() override {
        if (*action_) Invoke(action_);
    }

private:
    std::shared_ptr<const TweenCallback> action_;
};

}  // namespace engine::detail
