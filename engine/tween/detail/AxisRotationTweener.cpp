/*
 * Turns a transform by an eased euler offset that is rebuilt from the captured start rotation at
 * each step, so rounding errors do not build up from frame to frame.
 */
#include "engine/tween/detail/AxisRotationTweener.h"

#include "engine/Transform.h"

namespace engine::detail {

AxisRotationTweener::AxisRotationTweener(Transform& transform, bool local, RotateMode mode, Vector3 angles,
                                         double durationSeconds)
    : TweenCore(durationSeconds),
      transform_(&transform),
      local_(local),
      aboutOwnAxes_(mode != RotateMode::WorldAxisAdd),
      angles_(angles) {}

void AxisRotationTweener::Startup() {
    start_ = local_ ? transform_->LocalRotation() : transform_->Rotation();
    // Until here duration holds a speed: angles (0, 180, 0) at speed 90 become 2 seconds.
    if (speedBased) {
        const double speed = duration;
        duration = speed > 0.0 ? angles_.Magnitude() / speed : 0.0;
    }
}

void AxisRotationTweener::Apply(int loop, double /*loopTime*/, double fraction, bool /*fire*/) {
    if (!CheckTarget()) return;
    float f = static_cast<float>(fraction);
    if (IsYoyoBackward(loop)) f = 1.0f - f;
    float turns = EaseAt(f);
    // Scaling the angles before building the quaternion keeps turns past 180 degrees: in loop 2 at
    // ease 0.5, 90 degrees times 2.5 gives 225.
    if (loopType == LoopType::Incremental) turns += static_cast<float>(loop);
    const Quaternion added = Quaternion::Euler(angles_ * turns);
    const Quaternion q = aboutOwnAxes_ ? start_ * added : added * start_;
    if (local_) {
        transform_->SetLocalRotation(q);
    } else {
        transform_->SetRotation(q);
    }
}

}  // namespace engine::detail
