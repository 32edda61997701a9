// Math types: rotation conventions, conversions and helpers.
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Scalar.h"
#include "tests/engine/Approx.h"

namespace engine {
namespace {

using test::Approx;

// Checks rotations, matrices, scalar helpers, rectangles and colors against fixed expected values,
// mostly within a small tolerance because the results are rounded floats. Each row of the Euler
// table holds angles in degrees, a vector and that vector after the rotation, and runs through one
// parameterized test. The rows fix the sign convention: a positive turn about z takes x to y, one
// about x takes y to z, and one about y takes z to x.
struct EulerCase {
    Vector3 degrees;
    Vector3 input;
    Vector3 rotated;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RotatesAndRoundTripsInTheZThenXThenYOrder) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.degrees);
    EXPECT_TRUE(Approx(q * c.input, c.rotated, 1e-4f))
        << (q * c.input).x << "," << (q * c.input).y << "," << (q * c.input).z;
    // Compares rotations, not angles, because several sets of angles can describe one rotation.
    // For 90, 90, 90 the y and z turns cancel out, leaving the same rotation as 90, 0, 0.
    EXPECT_TRUE(Approx(Quaternion::Euler(q.EulerAngles()), q))
        << "angles give back the same rotation";
    const Vector3 e = q.EulerAngles();
    // Angles are read back in the range from 0 up to but not including 360, so -90 about z returns
    // as about 270 and 450 as about 90.
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

// The row with 30, 45, 60 rotates the zero vector, which stays zero under any rotation, so it
// really tests the round trip and the angle range.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerTest,
    ::testing::Values(
        EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}}, EulerCase{{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
        EulerCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}}, EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        EulerCase{{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        // z first, then x, then y: (1,0,0) -> z90 -> (0,1,0) -> x90 -> (0,0,1) -> y90 -> (1,0,0)
        EulerCase{{90, 90, 90}, {1, 0, 0}, {1, 0, 0}}, EulerCase{{30, 45, 60}, {0, 0, 0}, {0, 0, 0}},
        EulerCase{{0, 0, 450}, {1, 0, 0}, {0, 1, 0}}));

TEST(QuaternionTest, LookFromToAndInterpolation) {
    EXPECT_TRUE(Approx(Quaternion::LookRotation({0, 0, 1}), Quaternion::Identity()));
    EXPECT_TRUE(
        Approx(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0}, 1e-5f));
    // Forward lies along the usual up direction here, so their cross product is zero and cannot
    // supply the right axis.
    EXPECT_TRUE(
        Approx(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0}, 1e-5f))
        << "up parallel to forward still gives a rotation";
    EXPECT_TRUE(
        Approx(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3{1, 0, 0}, {0, 1, 0}));
    // Opposite vectors have a zero cross product, so the turning axis has to be chosen another
    // way. The next checks fix that choice for x and y; for z only the mapped vector is checked.
    EXPECT_TRUE(
        Approx(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}, {-1, 0, 0}));
    EXPECT_TRUE(
        Approx(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3::Up(), Vector3::Up()))
        << "flipping right is a half turn about y";
    EXPECT_TRUE(Approx(Quaternion::FromToRotation({0, 1, 0}, {0, -1, 0}) * Vector3::Right(),
                                   Vector3::Right()))
        << "flipping up is a half turn about x";
    EXPECT_TRUE(
        Approx(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3{0, 0, 1}, {0, 0, -1}));
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).EulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The third argument is a limit in degrees: 30 of the 90 between a and b are covered.
    EXPECT_NEAR(Quaternion::RotateTowards(a, b, 30.0f).EulerAngles().z, 30.0f, 1e-3f);
    EXPECT_TRUE(Approx(Quaternion::Inverse(b) * b, Quaternion::Identity()));
}

TEST(MatrixTest, TrsInverseAndDeterminant) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Vector3 p{0.5f, -1.0f, 2.0f};
    EXPECT_TRUE(Approx(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f));
    // The determinant is the product of the scales, 2 * 3 * 4 = 24; rotation contributes a factor
    // of 1 and translation nothing.
    EXPECT_NEAR(m.Determinant(), 24.0f, 1e-3f);
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero()) << "a singular matrix inverts to zero";
    EXPECT_TRUE(Approx((m * m.Inverse()).MultiplyPoint(p), p, 1e-4f));
    // A vector is scaled and rotated but not translated: (1,0,0) becomes (2,0,0), then turns, and
    // the offset (1,2,3) plays no part.
    EXPECT_TRUE(Approx(m.MultiplyVector({1, 0, 0}),
                                   Quaternion::Euler(10, 20, 30) * Vector3{2, 0, 0}, 1e-4f));
}

TEST(ScalarTest, Helpers) {
    struct Case {
        float actual;
        float expected;
    };
    // The edge cases: Lerp limits 2 to 1 and gives 10, InverseLerp with equal ends gives 0 instead
    // of dividing by zero, PingPong climbs to 3 and comes back by 1 to 2, DeltaAngle takes the
    // short way across 360, and MoveTowards stops at 10 rather than reaching 12.
    const Case cases[] = {
        {math::Clamp01(1.5f), 1.0f},
        {math::Lerp(0, 10, 2.0f), 10.0f},
        {math::LerpUnclamped(0, 10, 2.0f), 20.0f},
        {math::InverseLerp(10, 20, 15), 0.5f},
        {math::InverseLerp(3, 3, 5), 0.0f},
        {math::Repeat(-1.0f, 3.0f), 2.0f},
        {math::PingPong(4.0f, 3.0f), 2.0f},
        {math::DeltaAngle(350.0f, 10.0f), 20.0f},
        {math::DeltaAngle(10.0f, 350.0f), -20.0f},
        {math::MoveTowards(0, 10, 3), 3.0f},
        {math::MoveTowards(9, 10, 3), 10.0f},
        {Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f},
        {Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(cases[i].actual, cases[i].expected, 1e-4f) << "case " << i;
    EXPECT_TRUE(math::Approximately(0.1f + 0.2f, 0.3f));
    // A zero vector has no direction; it stays zero instead of turning into NaN through a division
    // by its length.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(RectTest, ContainsAndOverlaps) {
    const Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 5})) << "max edges are outside";
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    // The rectangles share only the edge x = 10, which does not count as overlap.
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    // Takes corners, not a size: the width is 4 - 1 = 3 and the height 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMax(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
    // With a negative width the left edge is x plus width, 4 - 4 = 0, not the stored x.
    EXPECT_EQ((Rect{4, 0, -4, 2}).XMin(), 0.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

}  // namespace
}  // namespace engine
