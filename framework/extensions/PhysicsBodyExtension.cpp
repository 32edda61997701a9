/*
 * Changes a 2D body's motion by rewriting its velocity, or by adding a force for explosions. Both
 * follow forms share one steering step that reads the current velocity, picks an acceleration and
 * writes back a capped velocity. Steering and the limited force scale by the frame's time step, so
 * they are meant to be called repeatedly, once per step. The axis setters and the vertical
 * approach leave the other component as it was.
 */
#include "framework/extensions/PhysicsBodyExtension.h"

#include <cmath>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector3.h"

using engine::PhysicsBody;
using engine::Vector2;

namespace {

Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float squared = v.SqrMagnitude();
    // Comparing squares avoids a root for short vectors, and a zero vector returns here before the
    // division. For (6, 8) and a limit of 5, 100 exceeds 25 and the scale 5 / 10 gives (3, 4).
    if (squared <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(squared));
}

Vector2 PositionOf(const PhysicsBody& body) {
    return body.GetTransform().Position().XY();
}

// `restrictRadius` infinite: the plain form (never inside it).
void Steer(PhysicsBody& body, const engine::Transform& target, float maxFollowSpeed, float brakeMulti,
           float restrictRadius) {
    const Vector2 v = body.Velocity();
    Vector2 d = target.Position().XY() - PositionOf(body);
    // Inside the radius the body steers along its own velocity, so it keeps its heading and the
    // angle test below finds nothing to brake.
    if (d.Magnitude() < restrictRadius) d = v;
    bool brake = false;
    // Skips the angle when either vector is almost zero, which would otherwise divide by zero;
    // brake then stays off.
    if (v.Magnitude() * d.Magnitude() >= 1e-15f) {
        // Rounding can push the quotient slightly past 1, where acos would return NaN.
        const float cosine =
            engine::math::Clamp(Vector2::Dot(v, d) / (v.Magnitude() * d.Magnitude()), -1.0f, 1.0f);
        brake = std::acos(cosine) * engine::math::kRadToDeg > 45.0f;
    }
    // The top speed also serves as the acceleration. With velocity (4, 0), a target straight up,
    // speed 5 and brake 2, the acceleration is (0, 5) - (8, 0) = (-8, 5); a step of 0.1 s gives
    // velocity (3.2, 0.5).
    Vector2 a = d.Normalized() * maxFollowSpeed;
    if (brake) a -= v * brakeMulti;
    body.SetVelocity(ClampMagnitude(v + a * engine::Time::Delta(), maxFollowSpeed));
}

}  // namespace

void PhysicsBodyExtension::SetVelocityX(PhysicsBody& body, float x) {
    body.SetVelocity({x, body.Velocity().y});
}

void PhysicsBodyExtension::SetVelocityY(PhysicsBody& body, float y) {
    body.SetVelocity({body.Velocity().x, y});
}

void PhysicsBodyExtension::AddForceLimitVelocity(PhysicsBody& body, Vector2 force, float maxVelocity) {
    // The force acts as an acceleration, since mass is not used, and the cap covers the whole
    // velocity, including speed the body already had.
    body.SetVelocity(ClampMagnitude(body.Velocity() + force * engine::Time::Delta(), maxVelocity));
}

void PhysicsBodyExtension::AddExplosionForce(PhysicsBody& body, float explosionForce,
                                             Vector2 explosionPosition, float explosionRadius,
                                             engine::ForceKind forceMode) {
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius, 0.0f, forceMode);
}

void PhysicsBodyExtension::AddExplosionForce(PhysicsBody& body, float explosionForce,
                                             Vector2 explosionPosition, float explosionRadius,
                                             float upwardsModifier, engine::ForceKind forceMode) {
    const Vector2 d = PositionOf(body) - explosionPosition;
    const float distance = d.Magnitude();
    // Written as a negation so that a NaN distance also leaves the body alone. Past this line the
    // radius is above 0, which the division below needs.
    if (!(distance < explosionRadius)) return;
    // The push fades linearly to the edge: force 10 at distance 1 of radius 4 gives 7.5. The
    // upward part is added in full, without fading.
    const Vector2 force = d.Normalized() * (explosionForce * (1.0f - distance / explosionRadius)) +
                          Vector2::Up() * upwardsModifier;
    body.AddForce(force, forceMode);
}

void PhysicsBodyExtension::FollowTarget(PhysicsBody& body, const engine::Transform& target,
                                        float maxFollowSpeed, float brakeMulti) {
    // No magnitude is below negative infinity, so the radius test in Steer never passes.
    Steer(body, target, maxFollowSpeed, brakeMulti, -std::numeric_limits<float>::infinity());
}

void PhysicsBodyExtension::FollowTarget(PhysicsBody& body, const engine::Transform& target,
                                        float maxFollowSpeed, float brakeMulti, float restrictRadius) {
    Steer(body, target, maxFollowSpeed, brakeMulti, restrictRadius);
}

void PhysicsBodyExtension::VelocityYTowards(PhysicsBody& body, float velY, float maxDelta) {
    const Vector2 v = body.Velocity();
    // maxDelta is the largest change per call, not per second: from 0 towards 10 with 3 gives 3,
    // and the value does not overshoot velY.
    body.SetVelocity({v.x, engine::math::MoveTowards(v.y, velY, maxDelta)});
}
