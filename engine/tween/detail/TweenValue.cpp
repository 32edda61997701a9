/*
 * Angle and power of a rotation, both read from the half-angle that a normalized quaternion keeps
 * in w.
 */
#include "engine/tween/detail/TweenValue.h"

#include <algorithm>

namespace engine::detail {

float QuaternionAngle(Quaternion q) {
    q = Quaternion::Normalize(q);
    // q and -q are the same rotation, so |w| gives the angle up to 180; the cap keeps rounding
    // from making acos return NaN.
    const float w = std::min(1.0f, std::fabs(q.w));
    return 2.0f * std::acos(w) * math::kRadToDeg;
}

Quaternion QuaternionPower(Quaternion q, float t) {
    q = Quaternion::Normalize(q);
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};  // the shorter of the two arcs
    const float angle = 2.0f * std::acos(std::min(1.0f, q.w)) * math::kRadToDeg;
    const Vector3 axis{q.x, q.y, q.z};
    if (angle < 1e-6f || axis.SqrMagnitude() < 1e-12f) return Quaternion::Identity();
    return Quaternion::AngleAxis(angle * t, axis);
}

}  // namespace engine::detail
