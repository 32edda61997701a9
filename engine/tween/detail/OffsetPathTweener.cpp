/*
 * Moves a position, rotation or scale along a list of offsets and back to where it began.
 * ShakePath and PunchPath only return a builder; Startup captures the start value and then runs
 * the builder, so the points, random ones included, are fixed for the tween's life. Apply turns
 * eased time into an offset through OffsetAt and adds it to the captured start, never to the
 * current value.
 */
#include "engine/tween/detail/OffsetPathTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine::detail {
namespace {

Vector3 RandomDirection(TweenSystem& random, bool planar) {
    if (planar) {
        const float angle = random.NextRandom() * 2.0f * math::kPi;
        return {std::cos(angle), std::sin(angle), 0.0f};
    }
    // Picking z evenly and then an angle around it spreads directions evenly over the sphere;
    // three random components would crowd the corners. The max guards the square root against a
    // slightly negative rounding result.
    const float z = random.NextRandom() * 2.0f - 1.0f;
    const float angle = random.NextRandom() * 2.0f * math::kPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The opposite of `direction`, turned by a random angle of at most `randomness` degrees.
Vector3 NextDirection(TweenSystem& random, Vector3 direction, float randomness, bool planar) {
    const Vector3 opposite = -direction;
    const float angle = (random.NextRandom() * 2.0f - 1.0f) * randomness;
    Vector3 axis = Vector3::Forward();
    if (!planar) {
        // A cross product with a random direction gives an axis perpendicular to the opposite
        // direction, so the whole angle counts as turn. If the two are nearly parallel the product
        // vanishes, hence the fallbacks to up, and to right when the direction itself runs along
        // up.
        axis = Vector3::Cross(opposite, RandomDirection(random, false));
        if (axis.SqrMagnitude() < 1e-8f) axis = Vector3::Cross(opposite, Vector3::Up());
        if (axis.SqrMagnitude() < 1e-8f) axis = Vector3::Right();
    }
    return (Quaternion::AngleAxis(angle, axis) * opposite).Normalized();
}

}  // namespace

OffsetPathBuilder ShakePath(Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    return [=](TweenSystem& random) {
        const int count = std::max(2, vibrato);
        // With no z strength, directions are drawn in the xy plane; a 3D direction would lose its
        // z part to the scaling and give uneven, weaker points.
        const bool planar = strength.z == 0.0f;
        std::vector<Vector3> points;
        points.reserve(static_cast<size_t>(count) + 2);
        points.push_back(Vector3::Zero());
        Vector3 direction = RandomDirection(random, planar);
        for (int i = 0; i < count; ++i) {
            if (i > 0) direction = NextDirection(random, direction, randomness, planar);
            // With 4 points the fading amplitudes are 1, 0.75, 0.5 and 0.25.
            const float amplitude =
                fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
            points.push_back(Vector3::Scale(direction, strength) * amplitude);
        }
        points.push_back(Vector3::Zero());
        return points;
    };
}

OffsetPathBuilder PunchPath(Vector3 punch, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return [=](TweenSystem&) {
        const int count = std::max(1, vibrato);
        std::vector<Vector3> points;
        points.reserve(static_cast<size_t>(count) + 2);
        points.push_back(Vector3::Zero());
        for (int i = 1; i <= count; ++i) {
            // With vibrato 4 and elasticity 0.5 the factors on punch are 1, -0.375, 0.5 and
            // -0.125.
            const float amplitude = static_cast<float>(count - i + 1) / static_cast<float>(count);
            const float side = (i % 2) != 0 ? 1.0f : -elasticity;
            points.push_back(punch * (amplitude * side));
        }
        points.push_back(Vector3::Zero());
        return points;
    };
}

OffsetPathTweener::OffsetPathTweener(Transform& transform, TransformChannel channel,
                                     OffsetPathBuilder builder, double durationSeconds)
    : TweenCore(durationSeconds), transform_(&transform), channel_(channel), builder_(std::move(builder)) {}

void OffsetPathTweener::Startup() {
    switch (channel_) {
        case TransformChannel::LocalPosition:
            startVector_ = transform_->LocalPosition();
            break;
        case TransformChannel::LocalRotation:
            startRotation_ = transform_->LocalRotation();
            break;
        case TransformChannel::LocalScale:
            startVector_ = transform_->LocalScale();
            break;
    }
    // The builder draws its random numbers from system, which must therefore be set before the
    // tween starts.
    points_ = builder_(*system);
}

Vector3 OffsetPathTweener::OffsetAt(float e) const {
    if (points_.size() < 2) return Vector3::Zero();
    const int segments = static_cast<int>(points_.size()) - 1;
    // With 4 segments, e 0.6 gives s 2.4: 0.4 of the way from point 2 to point 3. An e of 1.1
    // gives s 4.4, but i stays 3, so the last segment is extended by a factor of 1.4.
    const float s = e * static_cast<float>(segments);
    const int i = std::clamp(static_cast<int>(std::floor(s)), 0, segments - 1);
    const auto at = static_cast<size_t>(i);
    return Vector3::LerpUnclamped(points_[at], points_[at + 1], s - static_cast<float>(i));
}

void OffsetPathTweener::Apply(int loop, double /*loopTime*/, double fraction, bool /*fire*/) {
    if (!CheckTarget()) return;
    float f = static_cast<float>(fraction);
    if (IsYoyoBackward(loop)) f = 1.0f - f;
    const float e = EaseAt(f);
    // The exact ends skip the interpolation so that no rounding residue is left on the start
    // value.
    const Vector3 offset = (e == 0.0f || e == 1.0f) ? Vector3::Zero() : OffsetAt(e);
    switch (channel_) {
        case TransformChannel::LocalPosition: {
            const Vector3 v = startVector_ + offset;
            transform_->SetLocalPosition(snapping ? TweenValue<Vector3>::Snap(v) : v);
            break;
        }
        case TransformChannel::LocalRotation:
            // Multiplying on the right turns about the start rotation's own axes; snapping does
            // not apply to rotations.
            transform_->SetLocalRotation(startRotation_ * Quaternion::Euler(offset));
            break;
        case TransformChannel::LocalScale: {
            const Vector3 v = startVector_ + offset;
            transform_->SetLocalScale(snapping ? TweenValue<Vector3>::Snap(v) : v);
            break;
        }
    }
}

}  // namespace engine::detail
