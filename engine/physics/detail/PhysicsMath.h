#pragma once
// Internal to engine_physics (includes Box2D): conversions between engine math and Box2D, and the
// generation-checked lookup of components named by records.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>

#include "engine/ObjectId.h"
#include "engine/detail/HandleTable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The rotation about z (radians) of a world rotation: where it turns the x axis, seen in the xy plane.
inline float AngleOf(const Quaternion& q) {
    const Vector3 right = q * Vector3::Right();
    return std::atan2(right.y, right.x);
}

// `current` with its rotation about z replaced by `radians`; a tilt about x or y is kept.
inline Quaternion RotationWithZ(const Quaternion& current, float radians) {
    const float degrees = radians * math::kRadToDeg;
    if (std::fabs(current.x) < 1e-6f && std::fabs(current.y) < 1e-6f) {
        // Quaternion::AngleAxis(degrees, Vector3::Forward()) with the unit axis not normalized again:
        // the same values to the bit (the write-back turns every moving body this way after each step).
        const float half = degrees * math::kDegToRad * 0.5f;
        const float s = std::sin(half);
        return {0.0f * s, 0.0f * s, s, std::cos(half)};
    }
    const Vector3 euler = current.EulerAngles();
    return Quaternion::Euler(euler.x, euler.y, degrees);
}

// The object named by a record, or null once it died. Records only ever hold ids of a T.
template <class T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(Handles().Resolve(id));
}

}  // namespace engine::detail
