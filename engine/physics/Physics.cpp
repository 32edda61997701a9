/*
 * Static front to the physics world for global settings, collision masks and spatial queries.
 * Arguments are checked here and a rejected call changes nothing or returns an empty result; the
 * work itself is done by the world. Single-result queries share the path of their All counterparts
 * and take the front element through First. Overlap queries build a Box2D shape in world space,
 * while rays and circle casts both go through the world's Cast.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/physics/Shape.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

// Uses Get rather than Find, so callers here have no null case to handle.
detail::PhysicsWorld& World() {
    return detail::PhysicsWorld::Get();
}

// Passes the result of the check on, which lets callers reject a bad layer before it is used as a
// shift count.
bool ValidLayer(int layer) {
    return ENGINE_CHECK(layer >= 0 && layer < Layers::kCount, "layers are numbered 0 to 31");
}

Shape* First(const std::vector<Shape*>& all) {
    return all.empty() ? nullptr : all.front();
}

// A miss is a default-constructed CastHit, not a null, so callers have to inspect the hit itself.
CastHit First(const std::vector<CastHit>& all) {
    return all.empty() ? CastHit{} : all.front();
}

}  // namespace

Vector2 Physics::Gravity() {
    return World().Gravity();
}

void Physics::SetGravity(Vector2 gravity) {
    World().SetGravity(gravity);
}

int Physics::VelocityIterations() {
    return World().velocityIterations;
}

void Physics::SetVelocityIterations(int iterations) {
    // The value is stored in the world directly and stays unchanged when the check fails.
    if (!ENGINE_CHECK(iterations > 0, "physics needs at least one velocity iteration")) return;
    World().velocityIterations = iterations;
}

int Physics::PositionIterations() {
    return World().positionIterations;
}

void Physics::SetPositionIterations(int iterations) {
    if (!ENGINE_CHECK(iterations > 0, "physics needs at least one position iteration")) return;
    World().positionIterations = iterations;
}

bool Physics::QueriesHitTriggers() {
    return World().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    unsigned mask = World().LayerMask(layerA);
    // The literal is unsigned so that layer 31 can be shifted into the top bit.
    const unsigned bit = 1u << static_cast<unsigned>(layerB);
    // A set bit means the layers collide, so ignoring clears it. With layerB 3 the bit is 8: a
    // mask of 0xFF becomes 0xF7 when ignored and 0xFF again when restored.
    mask = ignore ? (mask & ~bit) : (mask | bit);
    World().SetLayerMask(layerA, mask);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // Inverted because the mask stores what collides: a mask of 0xF7 shifted right by 3 is 0x1E,
    // whose lowest bit is 0, so layer 3 is ignored.
    return ((World().LayerMask(layerA) >> static_cast<unsigned>(layerB)) & 1u) == 0;
}

unsigned Physics::GetLayerCollisionMask(int layer) {
    // An invalid layer yields 0, the same value as a layer that collides with nothing.
    return ValidLayer(layer) ? World().LayerMask(layer) : 0u;
}

void Physics::SetLayerCollisionMask(int layer, unsigned mask) {
    if (ValidLayer(layer)) World().SetLayerMask(layer, mask);
}

void Physics::IgnoreCollision(Shape& a, Shape& b, bool ignore) {
    World().SetIgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Shape& a, const Shape& b) {
    return World().IgnoresCollision(a, b);
}

Shape* Physics::OverlapPoint(Vector2 point, const QueryFilter& filter) {
    return First(OverlapPointAll(point, filter));
}

std::vector<Shape*> Physics::OverlapPointAll(Vector2 point, const QueryFilter& filter) {
    return World().OverlapPointAll(point, filter);
}

Shape* Physics::OverlapCircle(Vector2 center, float radius, const QueryFilter& filter) {
    return First(OverlapCircleAll(center, radius, filter));
}

std::vector<Shape*> Physics::OverlapCircleAll(Vector2 center, float radius,
                                                     const QueryFilter& filter) {
    // Zero is allowed here, unlike in the circle casts, and tests a circle shrunk to its centre.
    if (!ENGINE_CHECK(radius >= 0.0f, "an overlap circle's radius must not be negative")) return {};
    b2CircleShape circle;
    // The centre goes into the shape itself, because OverlapShape receives no separate transform.
    circle.m_p = detail::ToB2(center);
    circle.m_radius = radius;
    return World().OverlapShape(circle, filter);
}

Shape* Physics::OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  const QueryFilter& filter) {
    return First(OverlapBoxAll(center, size, angleDegrees, filter));
}

std::vector<Shape*> Physics::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  const QueryFilter& filter) {
    if (!ENGINE_CHECK(size.x >= 0.0f && size.y >= 0.0f, "an overlap box's size must not be negative"))
        return {};
    // A box thinner than the physics library's vertex weld is widened to it.
    const float hx = std::max(size.x * 0.5f, b2_linearSlop);
    // Halved because SetAsBox expects half extents: a height of 3 gives 1.5, and a height of 0
    // gives b2_linearSlop.
    const float hy = std::max(size.y * 0.5f, b2_linearSlop);
    b2PolygonShape box;
    // Box2D takes the angle in radians, so 90 degrees are passed as about 1.571.
    box.SetAsBox(hx, hy, detail::ToB2(center), angleDegrees * math::kDegToRad);
    return World().OverlapShape(box, filter);
}

CastHit Physics::Raycast(Vector2 origin, Vector2 direction, float distance,
                                const QueryFilter& filter) {
    // A ray is a cast of radius 0. The final true marks the single-hit form; RaycastAll passes
    // false to collect the hits.
    return First(World().Cast(origin, 0.0f, direction, distance, filter, true));
}

std::vector<CastHit> Physics::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                const QueryFilter& filter) {
    return World().Cast(origin, 0.0f, direction, distance, filter, false);
}

CastHit Physics::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   const QueryFilter& filter) {
    // Zero is rejected because Cast takes that radius for a ray, as Raycast uses it.
    if (!ENGINE_CHECK(radius > 0.0f, "a circle cast's radius must be positive")) return {};
    return First(World().Cast(origin, radius, direction, distance, filter, true));
}

std::vector<CastHit> Physics::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, const QueryFilter& filter) {
    if (!ENGINE_CHECK(radius > 0.0f, "a circle cast's radius must be positive")) return {};
    return World().Cast(origin, radius, direction, distance, filter, false);
}

// Forwards to the first shape, so the result is seen from a, and swapping the arguments swaps the
// sides.
ShapeGap Physics::Distance(const Shape& a, const Shape& b) {
    return a.Distance(b);
}

Vector2 Physics::ClosestPoint(Vector2 position, const Shape& collider) {
    return collider.ClosestPoint(position);
}

}  // namespace engine
