/*
 * Builds gtest results for comparisons of Vector2, Vector3, Quaternion and Color values. Each type
 * has a pair of overloads, with and without a tolerance, that forward to one template in detail.
 * The template compares first and formats text on failure, through the Print overload for that
 * type. Because the outer overloads name their types, an expected value can be written as a braced
 * list. Another type would need its own Print and its own pair.
 */
#pragma once
// Approx(actual, expected[, tolerance]): engine::ApproximatelyEqual as a test assertion that prints both
// values when it fails:  EXPECT_TRUE(Approx(transform.Position(), {1, 2, 0}));
#include <gtest/gtest.h>

#include <sstream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::test {

namespace detail {

inline void Print(std::ostream& out, Vector2 v) {
    out << "(" << v.x << ", " << v.y << ")";
}
inline void Print(std::ostream& out, Vector3 v) {
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// Adds the Euler angles to the raw components, so a failed rotation can be read as a turn about
// each axis.
inline void Print(std::ostream& out, Quaternion q) {
    const Vector3 e = q.EulerAngles();
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") [euler " << e.x << ", " << e.y
        << ", " << e.z << "]";
}
inline void Print(std::ostream& out, Color c) {
    out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The pack is empty or holds one tolerance; when empty, ApproximatelyEqual applies its own
// default.
template <class T, class... Tolerance>
::testing::AssertionResult Approx(T actual, T expected, Tolerance... tolerance) {
    if (ApproximatelyEqual(actual, expected, tolerance...)) return ::testing::AssertionSuccess();
    std::ostringstream text;
    // Nine significant digits tell any two floats apart. With the default six, 1.00000012 and 1
    // would both print as 1.
    text.precision(9);
    Print(text, actual);
    text << " is not near ";
    Print(text, expected);
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace detail

inline ::testing::AssertionResult Approx(Vector2 actual, Vector2 expected) {
    return detail::Approx(actual, expected);
}
inline ::testing::AssertionResult Approx(Vector2 actual, Vector2 expected, float tolerance) {
    return detail::Approx(actual, expected, tolerance);
}
inline ::testing::AssertionResult Approx(Vector3 actual, Vector3 expected) {
    return detail::Approx(actual, expected);
}
inline ::testing::AssertionResult Approx(Vector3 actual, Vector3 expected, float tolerance) {
    return detail::Approx(actual, expected, tolerance);
}
inline ::testing::AssertionResult Approx(Quaternion actual, Quaternion expected) {
    return detail::Approx(actual, expected);
}
// The tolerance is passed on unchanged, with no conversion to radians here.
inline ::testing::AssertionResult Approx(Quaternion actual, Quaternion expected, float toleranceDegrees) {
    return detail::Approx(actual, expected, toleranceDegrees);
}
inline ::testing::AssertionResult Approx(Color actual, Color expected) {
    return detail::Approx(actual, expected);
}
inline ::testing::AssertionResult Approx(Color actual, Color expected, float tolerance) {
    return detail::Approx(actual, expected, tolerance);
}

}  // namespace engine::test
