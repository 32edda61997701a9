#pragma once
// PhysicsBodyExtension: velocity shaping and steering for 2D bodies. Positions are the world positions
// (x, y) of the bodies' objects; "the frame's delta" is engine::Time::Delta(), so these belong in a fixed
// step or an update as their callers choose. Mass plays no part in the velocity forms. Main thread only.
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsBody.h"

class PhysicsBodyExtension final {
public:
    PhysicsBodyExtension() = delete;

    // Replace one component of the velocity.
    static void SetVelocityX(engine::PhysicsBody& body, float x);
    static void SetVelocityY(engine::PhysicsBody& body, float y);
    // velocity ← (velocity + force × delta) shortened to at most `maxVelocity`.
    static void AddForceLimitVelocity(engine::PhysicsBody& body, engine::Vector2 force, float maxVelocity);
    // Within `explosionRadius` of the explosion, pushes away from it with a force that falls linearly from
    // `explosionForce` at the centre to 0 at the radius; nothing outside it.
    static void AddExplosionForce(engine::PhysicsBody& body, float explosionForce,
                                  engine::Vector2 explosionPosition, float explosionRadius,
                                  engine::ForceKind forceMode = engine::ForceKind::Force);
    // The same with (0, upwardsModifier) added to the force.
    static void AddExplosionForce(engine::PhysicsBody& body, float explosionForce,
                                  engine::Vector2 explosionPosition, float explosionRadius,
                                  float upwardsModifier,
                                  engine::ForceKind forceMode = engine::ForceKind::Force);
    // One steering step toward `target`: accelerate by maxFollowSpeed toward it, also braking by
    // velocity × brakeMulti when moving more than 45 degrees away from it, the result shortened to at most
    // maxFollowSpeed.
    static void FollowTarget(engine::PhysicsBody& body, const engine::Transform& target, float maxFollowSpeed,
                             float brakeMulti);
    // The same, but within `restrictRadius` of the target the steering direction is the current velocity.
    static void FollowTarget(engine::PhysicsBody& body, const engine::Transform& target, float maxFollowSpeed,
                             float brakeMulti, float restrictRadius);
    // The vertical velocity moves toward `velY` by at most `maxDelta`; the horizontal one stays.
    static void VelocityYTowards(engine::PhysicsBody& body, float velY, float maxDelta);
};
