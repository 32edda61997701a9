/*
 * Moves an object along a three-point curve with a tween and finishes with a callback and an
 * optional pooled effect. U05Shot and Shot differ in the middle point they choose, and both store
 * the callback and pass the points to Fly. On each tween update Fly asks PathPoint for the
 * position and for a point slightly ahead, which gives the heading. Complete runs once the tween
 * ends. Start and end are flattened to z 0, so the flight stays in the board plane.
 */
#include "modes/pegfall/firework/ParabolBullet.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/qv/PoolExtensions.h"

namespace {

// A share of the path length, not a distance: at fraction 0.50 the heading is taken towards the
// point at 0.51.
constexpr float kLookAhead = 0.01f;
// How long the effect stays out before it goes back to the pool.
constexpr float kEffectSeconds = 2.0f;

// The centripetal-free (uniform) Catmull-Rom point between p1 and p2 at t.
engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
    // At t 0 the sum reduces to p1 and at t 1 to p2; p0 and p3 shape the tangents there, so
    // neighbouring segments join without a kink.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The curve through the points, the ends doubled so it starts and stops on them.
engine::Vector3 CurvePoint(const std::array<engine::Vector3, 3>& p, float u) {
    const std::array<engine::Vector3, 5> c{p[0], p[0], p[1], p[2], p[2]};
    // Two segments share u evenly: 0.75 scales to 1.5, which is segment 1 at t 0.5. At u 1 the
    // segment is held at 1 with t 1, because segment 2 would read past the five points.
    const float scaled = engine::math::Clamp(u, 0.0f, 1.0f) * 2.0f;
    const int segment = scaled >= 2.0f ? 1 : static_cast<int>(scaled);
    const size_t s = static_cast<size_t>(segment);
    return CatmullRom(c[s], c[s + 1], c[s + 2], c[s + 3], scaled - static_cast<float>(segment));
}

}  // namespace

// The side is relative to the flight direction: the normal is the direction turned a quarter
// counterclockwise, and left follows it. From (0, 0) to (0, 5) with left set, the normal is (-1,
// 0) and the middle point becomes (-1.5, 3).
engine::Vector3 ParabolBullet::MiddlePoint(engine::Vector3 start, engine::Vector3 end, bool left) {
    const engine::Vector3 along{end.x - start.x, end.y - start.y, 0.0f};
    // No direction to turn for a flight of zero length: the middle stays on the line.
    const float side = along.SqrMagnitude() > 1e-10f ? (left ? kSideOffset : -kSideOffset) : 0.0f;
    const engine::Vector3 d = along.Normalized();
    const engine::Vector3 n = engine::Vector3{-d.y, d.x, 0.0f}.Normalized();
    return {(start.x + end.x) * 0.5f + n.x * side, (3.0f * end.y + 2.0f * start.y) / 5.0f + n.y * side, 0.0f};
}

engine::Vector3 ParabolBullet::PathPoint(const std::array<engine::Vector3, 3>& points, float fraction) {
    // Arc length sampled at the path resolution per segment, so the flight keeps an even pace.
    constexpr int kSamples = kPathResolution * 2;
    // Running lengths: entry i is the distance along the curve up to sample i, and entry 0 stays
    // 0.
    std::array<float, kSamples + 1> lengths{};
    engine::Vector3 previous = CurvePoint(points, 0.0f);
    for (int i = 1; i <= kSamples; ++i) {
        const engine::Vector3 here = CurvePoint(points, static_cast<float>(i) / kSamples);
        lengths[static_cast<size_t>(i)] = lengths[static_cast<size_t>(i - 1)] + engine::Vector3::Distance(previous, here);
        previous = here;
    }
    const float total = lengths[kSamples];
    // A path with almost no length can't be divided by distance, so the raw curve parameter is
    // used. The negated test also catches a total that is not a number.
    if (!(total > 1e-6f)) return CurvePoint(points, engine::math::Clamp(fraction, 0.0f, 1.0f));
    const float wanted = engine::math::Clamp(fraction, 0.0f, 1.0f) * total;
    for (int i = 1; i <= kSamples; ++i) {
        const float end = lengths[static_cast<size_t>(i)];
        // The last sample is accepted whatever the comparison says, so rounding can't let the
        // search run out.
        if (wanted <= end || i == kSamples) {
            const float begin = lengths[static_cast<size_t>(i - 1)];
            // Interpolates inside the sample step: with begin 2, end 3 and wanted 2.5, within is
            // 0.5, and for i 5 of 10 the curve is read at 0.45. A step of zero length gives 0
            // instead of dividing by zero.
            const float within = end > begin ? (wanted - begin) / (end - begin) : 0.0f;
            return CurvePoint(points, (static_cast<float>(i - 1) + within) / kSamples);
        }
    }
    return points[2];
}

void ParabolBullet::U05Shot(const engine::Transform& target, float time, std::function<void()> completed, bool left) {
    onCompleted = std::move(completed);
    const engine::Vector3 start{GetTransform().Position().x, GetTransform().Position().y, 0.0f};
    const engine::Vector3 end{target.Position().x, target.Position().y, 0.0f};
    Fly({start, MiddlePoint(start, end, left), end}, time);
}

void ParabolBullet::Shot(const engine::Transform& target, float time, std::function<void()> completed) {
    onCompleted = std::move(completed);
    const engine::Vector3 start{GetTransform().Position().x, GetTransform().Position().y, 0.0f};
    const engine::Vector3 end{target.Position().x, target.Position().y, 0.0f};
    // The peak sits hig above the higher end: from y 0 to y 3 with hig 1 the middle is at 4. For
    // ends at equal height it is a fixed 1 above them.
    float middleY = start.y + 1.0f;
    if (end.y < start.y) middleY = start.y + hig;
    if (end.y > start.y) middleY = end.y + hig;
    Fly({start, {(3.0f * end.x + 2.0f * start.x) / 5.0f, middleY, 0.0f}, end}, time);
}

void ParabolBullet::Fly(const std::array<engine::Vector3, 3>& path, float time) {
    // A new shot replaces a running one; otherwise two tweens would set the same transform.
    flight_.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(path[0]);
    flight_ = engine::Tweens::Value(0.0f, 1.0f, time,
                                    [this, path](const float& fraction) {
                                        engine::Transform& t = GetTransform();
                                        const engine::Vector3 here = PathPoint(path, fraction);
                                        const engine::Vector3 ahead = PathPoint(path, fraction + kLookAhead);
                                        t.SetPosition(here);
                                        const engine::Vector3 heading = ahead - here;
                                        // At the end of the path both points clamp to the same
                                        // place, so there is no direction and the last rotation is
                                        // kept.
                                        if (heading.SqrMagnitude() > 1e-12f) {
                                            const float angle = std::atan2(heading.y, heading.x) * engine::math::kRadToDeg;
                                            t.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
                                        }
                                    })
                  .SetEase(curve)
                  .SetTarget(engine::TweenTarget(Owner()))
                  .OnComplete([this, end = path[2]] { Complete(end); });
}

void ParabolBullet::Complete(engine::Vector3 end) {
    if (onCompleted) {
        // Moved out and cleared before the call, so it runs once per shot and a callback stored
        // during the call is not wiped.
        const std::function<void()> completed = std::move(onCompleted);
        onCompleted = nullptr;
        completed();
    }
    Owner().SetActive(false);
    if (destroyEffect == nullptr) return;
    engine::ParticleSystem* effect = Qv::PoolExtensions::Spawn(destroyEffect, true).Get();
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(end);
    // The delayed call holds a reference and checks it, since the effect may be gone before the
    // two seconds are over.
    effect->Play();
    (void)engine::Tweens::DelayedCall(kEffectSeconds, [handle = engine::Ref<engine::ParticleSystem>(effect)] {
        if (handle != nullptr) Qv::PoolExtensions::Recycle(handle);
    }, true);
}
