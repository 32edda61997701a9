/*
 * Supplies a pair of floats passed by value, with the arithmetic, length and interpolation
 * operations that the 3D vector and the physics shapes build on. Distance, Normalized and
 * MoveTowards all get their length from Magnitude, and so cost one square root each. The static
 * functions return new values, while the compound operators change the object in place.
 */
#pragma once
// 2D vector of floats.
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero for a (near) zero vector.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Lengths up to 1e-5 count as zero, which keeps tiny divisors out of the division. (3, 4)
        // has length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A `t` outside [0, 1] extrapolates along the line: from (0, 0) to (10, 0), t = 1.5 gives (15,
    // 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    // Steps along the straight line and lands exactly on the target instead of overshooting. From
    // (0, 0) to (3, 4) with maxDistance 2, m is 5 and the result is (1.2, 1.6).
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        const Vector2 d{target.x - current.x, target.y - current.y};
        const float m = d.Magnitude();
        // The zero test matters for a negative maxDistance: the first test then fails, and equal
        // points would reach 0 / 0 below.
        if (m <= maxDistance || m == 0.0f) return target;
        return {current.x + d.x / m * maxDistance, current.y + d.y / m * maxDistance};
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Exact comparison; use ApproximatelyEqual for computed values.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

// The tolerance is absolute, inclusive and applied to each component separately. Near 1000
// neighbouring floats are about 6e-5 apart, so the default there accepts only equal values; pass a
// larger one for big coordinates.
inline bool ApproximatelyEqual(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace engine
