/*
 * Moves a transform along a line while adding parabolic height, computing the position afresh from
 * the captured ends at each step.
 */
#include "engine/tween/detail/JumpTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine::detail {

JumpTweener::JumpTweener(Transform& transform, bool local, Vector3 end, float height, int jumps,
                         double durationSeconds)
    : TweenCore(durationSeconds),
      transform_(&transform),
      local_(local),
      param_(end),
      height_(height),
      jumps_(std::max(1, jumps)) {}

void JumpTweener::Startup() {
    start_ = local_ ? transform_->LocalPosition() : transform_->Position();
    end_ = relative ? start_ + param_ : param_;
    if (speedBased) {
        // The speed is measured along the straight line; the arcs' height adds no time.
        const double speed = duration;
        duration = speed > 0.0 ? Vector3::Distance(start_, end_) / speed : 0.0;
    }
}

void JumpTweener::Apply(int loop, double /*loopTime*/, double fraction, bool /*fire*/) {
    if (!CheckTarget()) return;
    float f = static_cast<float>(fraction);
    if (IsYoyoBackward(loop)) f = 1.0f - f;
    const float e = EaseAt(f);
    Vector3 base = start_;
    Vector3 change = end_ - start_;
    if (loopType == LoopType::Incremental && loop > 0) base = start_ + change * static_cast<float>(loop);
    // The first loop returns end_ itself at ease 1, because start plus change can miss it by
    // rounding.
    Vector3 v = e == 1.0f && loop == 0 ? end_ : base + change * e;
    // The clamp stops an overshooting ease from starting an extra arc; the line below it may still
    // overshoot.
    const float u = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jumps_);
    const float phase = u - std::floor(u);  // 0 on the ground, at every landing and at the end
    // With 2 jumps and ease 0.125, u is 0.25 and arc is -0.5, so 0.75 of the height is added.
    const float arc = 2.0f * phase - 1.0f;
    v.y += height_ * (1.0f - arc * arc);
    if (snapping) v = TweenValue<Vector3>::Snap(v);
    if (local_) {
        transform_->SetLocalPosition(v);
    } else {
        transform_->SetPosition(v);
    }
}

}  // namespace engine::detail
