#pragma once
// Unit quaternion for rotations. Euler angles are degrees, applied about z first, then x, then y
// (q = yaw(y) * pitch(x) * roll(z)); EulerAngles() returns each angle in [0, 360).
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation of `degrees` about `axis` (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives identity; `up` parallel to forward falls back to another up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    Vector3 EulerAngles() const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    // Rotates a vector.
    friend Vector3 operator*(Quaternion q, Vector3 v);
    // Exact comparison of components; use ApproximatelyEqual (same rotation) for computed values.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// True when both quaternions describe the same rotation (q and -q included).
bool ApproximatelyEqual(Quaternion a, Quaternion b, float toleranceDegrees = 1e-3f);

}  // namespace engine
