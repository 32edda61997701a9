#pragma once
// Unit quaternion for rotations. Euler angles are degrees, applied about z first, then x, then y
// (q = yaw(y) * pitch(x) * roll(z)); EulerAngles() returns each angle in [0, 360).
#include <cmath>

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
    // Inline with the products below: the transforms call them on every placement write.
    static Quaternion Inverse(Quaternion q) {
        const float n = Dot(q, q);
        if (n < 1e-20f) return Identity();
        // Dividing by a norm of exactly 1 changes no bit; the common unit case skips the divisions.
        if (n == 1.0f) return {-q.x, -q.y, -q.z, q.w};
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static Quaternion Normalize(Quaternion q) {
        const float squared = Dot(q, q);
        // The square root of exactly 1 is 1 and dividing by it changes no bit.
        if (squared == 1.0f) return q;
        const float n = std::sqrt(squared);
        if (n < 1e-10f) return Identity();
        return {q.x / n, q.y / n, q.z / n, q.w / n};
    }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    Vector3 EulerAngles() const;

    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a vector: v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Exact comparison of components; use ApproximatelyEqual (same rotation) for computed values.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// True when both quaternions describe the same rotation (q and -q included).
bool ApproximatelyEqual(Quaternion a, Quaternion b, float toleranceDegrees = 1e-3f);

}  // namespace engine
