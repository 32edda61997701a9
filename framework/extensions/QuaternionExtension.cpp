/*
 * Composes rotation offsets and limits the rotation angle about one axis. The three clamp methods
 * share one helper and differ only in the component they hand it through a member pointer.
 */
#include "framework/extensions/QuaternionExtension.h"

#include <cmath>

#include "engine/math/Scalar.h"

using engine::Quaternion;

namespace {

// The fixed factors of the clamping rule: 2 × 180 / pi and pi / 180 / 2.
constexpr float kTwiceRadToDeg = 114.59156f;
constexpr float kHalfDegToRad = 0.008726646f;

// Divides by w and clamps the component chosen by `axis`.
Quaternion ClampAround(Quaternion q, float Quaternion::*axis, float minAngle, float maxAngle) {
    // Only the ratios to w matter from here on, so q and -q, which are the same rotation, give the
    // same result.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // For x = w = 0.7071 the ratio is 1, atan gives 45 degrees and the doubled angle is 90; a
    // maximum of 45 then stores tan(22.5 degrees), about 0.414.
    const float angle = engine::math::Clamp(kTwiceRadToDeg * std::atan(q.*axis), minAngle, maxAngle);
    q.*axis = std::tan(kHalfDegToRad * angle);
    return q;
}

}  // namespace

Quaternion QuaternionExtension::CalculateOffset(Quaternion from, Quaternion to) {
    return Quaternion::Inverse(from) * to;
}

Quaternion QuaternionExtension::ClampAroundAxisX(Quaternion q, float minEulerAngel, float maxEulerAngel) {
    return ClampAround(q, &Quaternion::x, minEulerAngel, maxEulerAngel);
}

Quaternion QuaternionExtension::ClampAroundAxisY(Quaternion q, float minEulerAngel, float maxEulerAngel) {
    return ClampAround(q, &Quaternion::y, minEulerAngel, maxEulerAngel);
}

Quaternion QuaternionExtension::ClampAroundAxisZ(Quaternion q, float minEulerAngel, float maxEulerAngel) {
    return ClampAround(q, &Quaternion::z, minEulerAngel, maxEulerAngel);
}
