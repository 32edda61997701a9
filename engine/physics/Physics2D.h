#pragma once
// Physics2D: the 2D physics world of the engine instance: settings, the layer collision matrix and
// queries. The world is made on first use (by this facade or by a physics component) and lives until
// the engine is reset; it steps in every fixed step (engine/Engine.h), not while the time scale is 0.
//
// Queries see the world as it is now: transforms moved by hand since the last step are applied first.
// Results are raw pointers for immediate use; query results hold each collider once. Order: overlaps in
// collider creation order; casts by distance (ties in creation order). Triggers are included unless the
// filter or QueriesHitTriggers says otherwise. A ray or cast that starts inside a collider does not hit
// that collider. Main thread only.
#include <limits>
#include <vector>

#include "engine/Layers.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

struct QueryFilter2D {
    unsigned layerMask = Layers::kAllLayers;  // bit n: colliders whose object is on layer n
    bool includeTriggers = true;              // combined (and) with Physics2D::QueriesHitTriggers
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // ---- settings ----
    static Vector2 Gravity();  // default (0, -9.81)
    static void SetGravity(Vector2 gravity);
    static int VelocityIterations();  // default 8
    static void SetVelocityIterations(int iterations);
    static int PositionIterations();  // default 3
    static void SetPositionIterations(int iterations);
    static bool QueriesHitTriggers();  // default true
    static void SetQueriesHitTriggers(bool hit);

    // ---- layer collision matrix (symmetric; every pair collides by default) ----
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit n set: `layer` collides with layer n.
    static unsigned GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, unsigned mask);

    // ---- pairs of colliders that never touch (kept until either collider is destroyed) ----
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // ---- overlap queries ----
    static Collider2D* OverlapPoint(Vector2 point, const QueryFilter2D& filter = {});
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, const QueryFilter2D& filter = {});
    // Touching the circle's edge counts as overlapping.
    static Collider2D* OverlapCircle(Vector2 center, float radius, const QueryFilter2D& filter = {});
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     const QueryFilter2D& filter = {});
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  const QueryFilter2D& filter = {});
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  const QueryFilter2D& filter = {});

    // ---- casts (direction need not be unit length; a zero direction hits nothing) ----
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                const QueryFilter2D& filter = {});
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                const QueryFilter2D& filter = {});
    // A circle that starts overlapping a collider hits it at distance 0, normal opposite the direction.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = kInfinity, const QueryFilter2D& filter = {});
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = kInfinity,
                                                   const QueryFilter2D& filter = {});

    // ---- geometry ----
    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
    static Vector2 ClosestPoint(Vector2 position, const Collider2D& collider);
};

}  // namespace engine
