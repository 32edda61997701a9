/*
 * Supplies the 3D value type behind positions, directions and scales, and fixes the axis
 * convention that the rotation code relies on. Angle and Project work from squared lengths and
 * return zero for degenerate input before they divide. ProjectOnPlane is built on Project, so the
 * two parts it splits a vector into add up to the original, apart from rounding. Conversion to 2D
 * drops z through XY, and the way back is an explicit constructor.
 */
#pragma once
// 3D vector of floats. Axes: right = +x, up = +y, forward = +z.
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // Because z defaults to 0, two floats are enough to make a vector in the z = 0 plane.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so that a 2D value does not become a 3D one unnoticed; the caller picks z or
    // accepts 0.
    constexpr explicit Vector3(Vector2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector2 XY() const { return {x, y}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero for a (near) zero vector.
    Vector3 Normalized() const {
        const float m = Magnitude();
        // The same 1e-5 cutoff as in Vector2. Callers can compare the result with Zero() exactly
        // to detect a missing direction, as the quaternion builders do.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters: swapping them negates the result. Cross(Up(), Forward())
    // is Right(), and parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result can differ from both inputs: (1, 5, 0) and (2, 3, 0) give
    // (1, 3, 0). Together with Max this yields the corners of a bounding box.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        const float m = d.Magnitude();
        // Equal points return here even when maxDistance is negative, so the division below never
        // sees a zero length.
        if (m <= maxDistance || m == 0.0f) return target;
        const float k = maxDistance / m;
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k};
    }
    // Unsigned angle between two vectors in degrees; 0 when either is (near) zero.
    static float Angle(Vector3 a, Vector3 b) {
        // Multiplying the squared lengths first takes one square root instead of two.
        const float denominator = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
        // return NaN; the clamp prevents that. (1, 0, 0) and (0, 2, 0) have dot product 0 and give
        // 90.
        return std::acos(math::Clamp(Dot(a, b) / denominator, -1.0f, 1.0f)) * math::kRadToDeg;
    }
    // The part of `v` along `onNormal`, which need not be unit length because k divides by its
    // squared length. For v = (3, 4, 0) and onNormal = (2, 0, 0), k is 6 / 4 = 1.5 and the result
    // is (3, 0, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float s = onNormal.SqrMagnitude();
        if (s < 1e-15f) return Zero();
        const float k = Dot(v, onNormal) / s;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    // Subtracts the part along the normal. With a near zero normal that part is zero, and `v`
    // comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float s = v.SqrMagnitude();
        // Comparing squares spares short vectors the square root, and a zero vector returns here
        // before the division. (3, 4, 0) limited to 2 goes on with k = 0.4 and becomes (1.2, 1.6,
        // 0).
        if (s <= maxLength * maxLength) return v;
        const float k = maxLength / std::sqrt(s);
        return {v.x * k, v.y * k, v.z * k};
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison; use ApproximatelyEqual for computed values.
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

// Each axis is tested separately against an absolute tolerance, so the accepted region is a cube
// around `a`, not a sphere. A NaN component makes the result false.
inline bool ApproximatelyEqual(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

}  // namespace engine
