#include "framework/extensions/Vector3Extension.h"

#include <cmath>

engine::Vector3 Vector3Extension::ProjectPointOnDirection(engine::Vector3 point,
                                                          engine::Vector3 pointOnDirection,
                                                          engine::Vector3 direction) {
    const engine::Vector3 v = point - pointOnDirection;
    // The degree angle is turned back into radians with the platform's float factor.
    const float length = v.Magnitude() * std::cos(engine::Vector3::Angle(v, direction) * 0.017453292f);
    return pointOnDirection + direction.Normalized() * length;
}
