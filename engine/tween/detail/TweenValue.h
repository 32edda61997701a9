#pragma once
// Internal: the arithmetic a value tween needs of its value type. `change` is what takes the start to
// the end (end - start; for rotations the rotation from start to end), so
//   value(e) = Interpolate(start, change, e)   with e the eased fraction (may leave [0, 1]),
//   end = Add(start, change), and an incremental loop k starts at Add(start, Scale(change, k)).
// Supported: float, double, int, Vector2, Vector3, Color, Quaternion.
#include <cmath>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

template <class T>
struct TweenValue;  // no arithmetic for this type: tween a supported type through getter and setter

template <class T>
concept Tweenable = requires {
    TweenValue<T>::kSupported;
};

// Types with +, - and scaling by a float: numbers, vectors, colours.
template <class T>
struct LinearTweenValue {
    static constexpr bool kSupported = true;
    static T Interpolate(T start, T change, float e) { return start + change * static_cast<Scalar<T>>(e); }
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Scale(T change, int k) { return change * static_cast<Scalar<T>>(k); }

private:
    template <class U>
    using Scalar = std::conditional_t<std::is_floating_point_v<U>, U, float>;
};

template <>
struct TweenValue<float> : LinearTweenValue<float> {
    static double Distance(float change) { return std::fabs(change); }
    static float Snap(float v) { return std::round(v); }
};
template <>
struct TweenValue<double> : LinearTweenValue<double> {
    static double Distance(double change) { return std::fabs(change); }
    static double Snap(double v) { return std::round(v); }
};

// Whole numbers: interpolated as doubles and rounded to the nearest (halves away from zero).
template <>
struct TweenValue<int> {
    static constexpr bool kSupported = true;
    static int Interpolate(int start, int change, float e) {
        return static_cast<int>(std::lround(static_cast<double>(start) + static_cast<double>(change) * e));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int change, int k) { return change * k; }
    static double Distance(int change) { return std::fabs(static_cast<double>(change)); }
    static int Snap(int v) { return v; }
};

template <>
struct TweenValue<Vector2> : LinearTweenValue<Vector2> {
    static double Distance(Vector2 change) { return change.Magnitude(); }
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValue<Vector3> : LinearTweenValue<Vector3> {
    static double Distance(Vector3 change) { return change.Magnitude(); }
    static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenValue<Color> : LinearTweenValue<Color> {
    static double Distance(Color change) {
        return std::sqrt(change.r * change.r + change.g * change.g + change.b * change.b +
                         change.a * change.a);
    }
    static Color Snap(Color v) { return v; }
};

// q raised to the power t: the same axis, t times the angle (shortest arc).
Quaternion QuaternionPower(Quaternion q, float t);
// Angle of a rotation in degrees, 0..180.
float QuaternionAngle(Quaternion q);

template <>
struct TweenValue<Quaternion> {
    static constexpr bool kSupported = true;
    static Quaternion Interpolate(Quaternion start, Quaternion change, float e) {
        return Quaternion::Normalize(start * QuaternionPower(change, e));
    }
    static Quaternion Add(Quaternion a, Quaternion b) { return Quaternion::Normalize(a * b); }
    static Quaternion Sub(Quaternion end, Quaternion start) {
        return Quaternion::Normalize(Quaternion::Inverse(start) * end);
    }
    static Quaternion Scale(Quaternion change, int k) {
        return QuaternionPower(change, static_cast<float>(k));
    }
    static double Distance(Quaternion change) { return QuaternionAngle(change); }
    static Quaternion Snap(Quaternion v) { return v; }
};

}  // namespace engine::detail
