#pragma once
// Internal: the arithmetic a value tween needs of its value type. `change` is what takes the start to
// the end (end - start; for rotations the rotation from start to end), so
//   value(e) = Interpolate(start, change, e)   with e the eased fraction (may leave [0, 1]),
//   end = Add(start, change), and an incremental loop k starts at Add(start, Scale(change, k)).
// Supported: float, double, int, Vector2, Vector3, Color, Quaternion.
#include <cmath>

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

template <class F>
struct FloatingTweenValue {
    static constexpr bool kSupported = true;
    static F Interpolate(F start, F change, float e) { return start + change * static_cast<F>(e); }
    static F Add(F a, F b) { return a + b; }
    static F Sub(F a, F b) { return a - b; }
    static F Scale(F change, int k) { return change * static_cast<F>(k); }
    static double Distance(F change) { return std::fabs(static_cast<double>(change)); }
    static F Snap(F v) { return std::round(v); }
};

template <>
struct TweenValue<float> : FloatingTweenValue<float> {};
template <>
struct TweenValue<double> : FloatingTweenValue<double> {};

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
struct TweenValue<Vector2> {
    static constexpr bool kSupported = true;
    static Vector2 Interpolate(Vector2 start, Vector2 change, float e) { return start + change * e; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Scale(Vector2 change, int k) { return change * static_cast<float>(k); }
    static double Distance(Vector2 change) { return change.Magnitude(); }
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValue<Vector3> {
    static constexpr bool kSupported = true;
    static Vector3 Interpolate(Vector3 start, Vector3 change, float e) { return start + change * e; }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Scale(Vector3 change, int k) { return change * static_cast<float>(k); }
    static double Distance(Vector3 change) { return change.Magnitude(); }
    static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenValue<Color> {
    static constexpr bool kSupported = true;
    static Color Interpolate(Color start, Color change, float e) { return start + change * e; }
    static Color Add(Color a, Color b) { return a + b; }
    static Color Sub(Color a, Color b) { return a - b; }
    static Color Scale(Color change, int k) { return change * static_cast<float>(k); }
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
