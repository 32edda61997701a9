#pragma once
// Physics: the 2D physics world of the engine instance: settings, the layer collision matrix and
// queries. The world is made on first use (by this facade or by a physics component) and lives until
// the engine is reset; it steps in every fixed step (engine/Engine.h), not while the time scale is 0.
//
// Queries see the world as it is now: transforms moved by hand since the last step are applied first.
// Results are raw pointers for immediate use; query results hold each shape once. Order: overlaps in
// shape creation order; casts by distance (ties in creation order). Triggers are included unless the
// filter or QueriesHitTriggers says otherwise. A ray or cast that starts inside a shape does not hit
// that shape. Main thread only.
#include <limits>
#include <vector>

#include "engine/Layers.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ShapeGap.h"
#include "engine/physics/CastHit.h"

namespace engine {

class Shape;

struct QueryFilter {
    unsigned layerMask = Layers::kAllLayers;  // bit n: shapes whose object is on layer n
    bool includeTriggers = true;              // combined (and) with Physics::QueriesHitTriggers
};

class Physics {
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

    // ---- pairs of shapes that never touch (kept until either shape is destroyed) ----
    static void IgnoreCollision(Shape& a, Shape& b, bool ignore = true);
    static bool GetIgnoreCollision(const Shape& a, const Shape& b);

    // ---- overlap queries ----
    static Shape* OverlapPoint(Vector2 point, const QueryFilter& filter = {});
    static std::vector<Shape*> OverlapPointAll(Vector2 point, const QueryFilter& filter = {});
    // Touching the circle's edge counts as overlapping.
    static Shape* OverlapCircle(Vector2 center, float radius, const QueryFilter& filter = {});
    static std::vector<Shape*> OverlapCircleAll(Vector2 center, float radius,
                                                     const QueryFilter& filter = {});
    static Shape* OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  const QueryFilter& filter = {});
    static std::vector<Shape*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  const QueryFilter& filter = {});

    // ---- casts (direction need not be unit length; a zero direction hits nothing) ----
    static CastHit Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                const QueryFilter& filter = {});
    static std::vector<CastHit> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                const QueryFilter& filter = {});
    // A circle that starts overlapping a shape hits it at distance 0, normal opposite the direction.
    static CastHit CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = kInfinity, const QueryFilter& filter = {});
    static std::vector<CastHit> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = kInfinity,
                                                   const QueryFilter& filter = {});

    // ---- geometry ----
    static ShapeGap Distance(const Shape& a, const Shape& b);
    static Vector2 ClosestPoint(Vector2 position, const Shape& collider);
};

}  // namespace engine
