/*
 * Carries each call of the static facade to the one physics world, which holds all the state:
 * settings, layer masks and ignored pairs. Layers, iteration counts, radii and box sizes are
 * checked here first; a rejected setter call changes nothing and a rejected query answers as if it
 * had found nothing. Single-result overlaps run the matching All query and keep its front element,
 * while rays and circle casts share one world call that differs in radius and in a final flag.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

// Goes through Get(), so even reading a setting creates the world if there is none yet.
detail::PhysicsWorld& World() {
    return detail::PhysicsWorld::Get();
}

// Callers must stop on false: the layer becomes a shift count, and shifting a 32-bit value by -1
// or 32 is undefined.
bool ValidLayer(int layer) {
    return ENGINE_CHECK(layer >= 0 && layer < Layers::kCount, "layers are numbered 0 to 31");
}

// The front element is the right single answer only because the world returns its lists in order;
// an empty list gives null.
Collider2D* First(const std::vector<Collider2D*>& all) {
    return all.empty() ? nullptr : all.front();
}

// A miss becomes a default-constructed hit, the same value CircleCast returns for a rejected
// radius.
RaycastHit2D First(const std::vector<RaycastHit2D>& all) {
    return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace

Vector2 Physics2D::Gravity() {
    return World().Gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    World().SetGravity(gravity);
}

int Physics2D::VelocityIterations() {
    return World().velocityIterations;
}

void Physics2D::SetVelocityIterations(int iterations) {
    // Zero or less leaves the previous count in place.
    if (!ENGINE_CHECK(iterations > 0, "physics needs at least one velocity iteration")) return;
    World().velocityIterations = iterations;
}

int Physics2D::PositionIterations() {
    return World().positionIterations;
}

void Physics2D::SetPositionIterations(int iterations) {
    if (!ENGINE_CHECK(iterations > 0, "physics needs at least one position iteration")) return;
    World().positionIterations = iterations;
}

bool Physics2D::QueriesHitTriggers() {
    return World().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    World().queriesHitTriggers = hit;
}

// Edits one bit in layerA's row and writes the whole row back; keeping layerB's row symmetric is
// left to SetLayerMask.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    unsigned mask = World().LayerMask(layerA);
    const unsigned bit = 1u << static_cast<unsigned>(layerB);
    // A set bit means "collides", so ignoring clears it: with layerB 3 the bit is 8, and a full
    // mask 0xFFFFFFFF becomes 0xFFFFFFF7.
    mask = ignore ? (mask & ~bit) : (mask | bit);
    World().SetLayerMask(layerA, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // Inverts the stored meaning: bit 0 is "ignored". An invalid layer has already returned false.
    return ((World().LayerMask(layerA) >> static_cast<unsigned>(layerB)) & 1u) == 0;
}

unsigned Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? World().LayerMask(layer) : 0u;
}

void Physics2D::SetLayerCollisionMask(int layer, unsigned mask) {
    if (ValidLayer(layer)) World().SetLayerMask(layer, mask);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    World().SetIgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return World().IgnoresCollision(a, b);
}

// Costs as much as OverlapPointAll, since the full list is built before the first entry is taken.
Collider2D* Physics2D::OverlapPoint(Vector2 point, const QueryFilter2D& filter) {
    return First(OverlapPointAll(point, filter));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, const QueryFilter2D& filter) {
    return World().OverlapPointAll(point, filter);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, const QueryFilter2D& filter) {
    return First(OverlapCircleAll(center, radius, filter));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius,
                                                     const QueryFilter2D& filter) {
    // Radius 0 is allowed and tests a single point; NaN fails the comparison and is rejected.
    if (!ENGINE_CHECK(radius >= 0.0f, "an overlap circle's radius must not be negative")) return {};
    b2CircleShape circle;
    circle.m_p = detail::ToB2(center);
    // OverlapShape receives no separate pose, so the shape itself carries the centre in world
    // coordinates.
    circle.m_radius = radius;
    return World().OverlapShape(circle, filter);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  const QueryFilter2D& filter) {
    return First(OverlapBoxAll(center, size, angleDegrees, filter));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  const QueryFilter2D& filter) {
    if (!ENGINE_CHECK(size.x >= 0.0f && size.y >= 0.0f, "an overlap box's size must not be negative"))
        return {};
    // A box thinner than the physics library's vertex weld is widened to it.
    const float hx = std::max(size.x * 0.5f, b2_linearSlop);
    const float hy = std::max(size.y * 0.5f, b2_linearSlop);
    b2PolygonShape box;
    // SetAsBox takes half extents and radians. A size of (4, 0) arrives as hx 2 and hy
    // b2_linearSlop, so a flat box still forms a valid polygon.
    box.SetAsBox(hx, hy, detail::ToB2(center), angleDegrees * math::kDegToRad);
    return World().OverlapShape(box, filter);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                const QueryFilter2D& filter) {
    // A ray is a cast of radius 0. The last argument is true for the single-result casts and false
    // for the All versions.
    return First(World().Cast(origin, 0.0f, direction, distance, filter, true));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                const QueryFilter2D& filter) {
    return World().Cast(origin, 0.0f, direction, distance, filter, false);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   const QueryFilter2D& filter) {
    // Must be above zero, unlike an overlap circle's radius, because Cast receives radius 0 for
    // rays.
    if (!ENGINE_CHECK(radius > 0.0f, "a circle cast's radius must be positive")) return {};
    return First(World().Cast(origin, radius, direction, distance, filter, true));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, const QueryFilter2D& filter) {
    if (!ENGINE_CHECK(radius > 0.0f, "a circle cast's radius must be positive")) return {};
    return World().Cast(origin, radius, direction, distance, filter, false);
}

// Answered by the collider itself, without going through World() here; the same holds for
// ClosestPoint.
ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
    return a.Distance(b);
}

Vector2 Physics2D::ClosestPoint(Vector2 position, const Collider2D& collider) {
    return collider.ClosestPoint(position);
}

}  // namespace engine
