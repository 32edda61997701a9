// Queries of the physics world: overlaps, casts and distances. Box2D callbacks here only collect
// fixtures; filtering, exact tests and ordering happen after Box2D returns.
#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Shape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {
namespace {

// Casts longer than this are cut (an infinite distance asks for "as far as the world goes").
constexpr float kMaxCastDistance = 100000.0f;
// Shapes closer than this count as touching.
constexpr float kTouchTolerance = 10.0f * b2_epsilon;

// Gathers the fixtures whose broad-phase boxes meet the query box. Those boxes are padded, so what
// it collects are candidates and each caller runs an exact test afterwards. A fixture with several
// children can be reported once per child, which is why results are reduced to one entry per shape
// later.
class FixtureCollector final : public b2QueryCallback {
public:
    explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// Common form of a hit for rays and circle casts, so filtering and sorting need only one path. The
// fraction runs from 0 at the start to 1 at the full reach of the cast.
struct RayHit {
    b2Fixture* fixture;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
};

class RayCollector final : public b2RayCastCallback {
public:
    explicit RayCollector(std::vector<RayHit>& out) : out_(out) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        out_.push_back({fixture, point, normal, fraction});
        return 1.0f;  // keep going, unclipped: filtering happens afterwards
    }

private:
    std::vector<RayHit>& out_;
};

// A proxy for exact geometry: polygons and edges lose the physics library's collision skin.
b2DistanceProxy ProxyOf(const b2Shape& shape, int child) {
    b2DistanceProxy proxy;
    proxy.Set(&shape, child);
    // Radii are applied in the distance test, so a skin left in place would make polygons touch
    // while still visibly apart. A circle keeps its radius because that is its real size.
    if (shape.GetType() == b2Shape::e_polygon || shape.GetType() == b2Shape::e_edge) proxy.m_radius = 0.0f;
    return proxy;
}

// Smallest gap between two proxies, radii included: zero when they overlap, with pointA on `a` and
// pointB on `b`, both in world space.
b2DistanceOutput ShapeDistance(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                               const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    // A count of zero tells b2Distance that there is no earlier result to start from; left unset,
    // it would be read as cached vertex indices.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output;
}

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

}  // namespace

bool PhysicsWorld::PassesFilter(const ShapeRecord& r, const b2Fixture& fixture,
                                const QueryFilter& filter) const {
    // Layer 3 with mask 8 shifts down to 1 and passes; layer 2 with the same mask leaves 2, whose
    // low bit is 0, and fails. The layer must stay below the bit width of the mask.
    if (((filter.layerMask >> static_cast<unsigned>(r.layer)) & 1u) == 0) return false;
    return !fixture.IsSensor() || (filter.includeTriggers && queriesHitTriggers);
}

// Goes from a Box2D fixture back to its component, or null when the record is gone, the filter
// refuses it, or the component is dead or inactive. Overlaps and casts both pass through here, so
// they share the same rules. The layer tested is the one cached in the record, so the sync has to
// come first.
Shape* PhysicsWorld::QueryShape(const b2Fixture* fixture, const QueryFilter& filter) {
    const ShapeRecord* r = ShapeRecordOf(fixture);
    if (r == nullptr || !PassesFilter(*r, *fixture, filter)) return nullptr;
    Shape* collider = Resolve<Shape>(r->collider);
    return collider != nullptr && collider->IsActiveAndEnabled() ? collider : nullptr;
}

namespace {

// Each shape once, in creation order.
std::vector<Shape*> Ordered(std::vector<std::pair<uint64_t, Shape*>>& found) {
    // Sorting also puts repeats side by side, which std::unique relies on: sequences 7, 4, 7
    // become 4, 7. The order no longer depends on how Box2D walks its tree.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                found.end());
    std::vector<Shape*> out;
    out.reserve(found.size());
    for (const auto& entry : found) out.push_back(entry.second);
    return out;
}

}  // namespace

// Takes a shape already placed in world coordinates, hence the identity transform. The box query
// narrows the field, then the exact distance to each child decides. Only child 0 of the query
// shape is used.
std::vector<Shape*> PhysicsWorld::OverlapShape(const b2Shape& shape, const QueryFilter& filter) {
    // Must come before the candidates are collected: it brings moved transforms into Box2D and may
    // destroy and rebuild fixtures, which would leave collected pointers dangling.
    SyncAll();
    b2AABB box;
    const b2Transform identity = Identity();
    shape.ComputeAABB(&box, identity, 0);
    std::vector<b2Fixture*> candidates;
    FixtureCollector collector(candidates);
    world_.QueryAABB(&collector, box);
    const b2DistanceProxy query = ProxyOf(shape, 0);
    std::vector<std::pair<uint64_t, Shape*>> found;
    for (b2Fixture* f : candidates) {
        Shape* collider = QueryShape(f, filter);
        if (collider == nullptr) continue;
        const b2Shape& own = *f->GetShape();
        for (int child = 0; child < own.GetChildCount(); ++child) {
            if (ShapeDistance(ProxyOf(own, child), f->GetBody()->GetTransform(), query, identity).distance <=
                kTouchTolerance) {
                found.emplace_back(collider->sequence_, collider);
                // One touching child settles it for this fixture; the others could only add
                // repeats.
                break;
            }
        }
    }
    return Ordered(found);
}

// The tiny box only finds candidates and TestPoint decides. Edges have no inside, so a point on
// one is not reported.
std::vector<Shape*> PhysicsWorld::OverlapPointAll(Vector2 point, const QueryFilter& filter) {
    SyncAll();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    std::vector<b2Fixture*> candidates;
    FixtureCollector collector(candidates);
    world_.QueryAABB(&collector, box);
    std::vector<std::pair<uint64_t, Shape*>> found;
    for (b2Fixture* f : candidates) {
        Shape* collider = QueryShape(f, filter);
        if (collider != nullptr && f->TestPoint(p)) found.emplace_back(collider->sequence_, collider);
    }
    return Ordered(found);
}

// A radius of zero or less casts a ray, a larger one sweeps a circle. Both fill `hits` without any
// filtering; then hits are filtered, reduced to the nearest per shape and sorted.
std::vector<CastHit> PhysicsWorld::Cast(Vector2 origin, float radius, Vector2 direction, float distance,
                                             const QueryFilter& filter, bool firstOnly) {
    SyncAll();
    const float length = direction.Magnitude();
    // Written as negated comparisons so that a NaN length or distance also gives an empty result,
    // like zero or negative values.
    if (!(length > 0.0f) || !(distance > 0.0f)) return {};
    const b2Vec2 dir(direction.x / length, direction.y / length);
    // The cut also keeps the end point finite: an infinite reach times a zero direction component
    // would be NaN.
    const float reach = std::min(distance, kMaxCastDistance);
    const b2Vec2 start = ToB2(origin);
    const b2Vec2 end = start + reach * dir;

    std::vector<RayHit> hits;
    if (radius <= 0.0f) {
        RayCollector collector(hits);
        // Box2D does not report a circle or polygon that the ray starts inside, whereas the circle
        // branch below reports such a shape at fraction 0.
        world_.RayCast(&collector, start, end);
    } else {
        b2AABB box;
        // Covers the whole sweep: from (0, 0) to (10, 0) with radius 1 the box is (-1, -1) to (11,
        // 1).
        box.lowerBound = b2Min(start, end) - b2Vec2(radius, radius);
        box.upperBound = b2Max(start, end) + b2Vec2(radius, radius);
        std::vector<b2Fixture*> candidates;
        FixtureCollector collector(candidates);
        world_.QueryAABB(&collector, box);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2Transform at;
        at.Set(start, 0.0f);
        const b2DistanceProxy moving = ProxyOf(circle, 0);
        for (b2Fixture* f : candidates) {
            const b2Shape& shape = *f->GetShape();
            const b2Transform& xf = f->GetBody()->GetTransform();
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                const b2DistanceProxy target = ProxyOf(shape, child);
                const b2DistanceOutput gap = ShapeDistance(target, xf, moving, at);
                // A shape touched at the start is a hit at fraction 0. No direction of approach
                // exists there, so the normal simply faces back along the cast, and the sweep is
                // skipped for this child.
                if (gap.distance <= kTouchTolerance) {
                    hits.push_back({f, gap.pointA, -dir, 0.0f});
                    continue;
                }
                b2ShapeCastInput input;
                // The target is A and stands still while the circle is B and moves, so the
                // returned lambda is the fraction of the circle's path.
                input.proxyA = target;
                input.proxyB = moving;
                input.transformA = xf;
                input.transformB = at;
                input.translationB = reach * dir;
                b2ShapeCastOutput output;
                if (!b2ShapeCast(&output, &input)) continue;
                b2Vec2 normal = output.normal;
                if (b2Dot(normal, dir) > 0.0f) normal = -normal;  // face the cast
                hits.push_back({f, output.point, normal, output.lambda});
            }
        }
    }

    // Nearest hit per shape, then by distance (ties in creation order).
    struct Found {
        uint64_t sequence;
        Shape* collider;
        // Points into `hits`, which must not grow or be moved from here on.
        const RayHit* hit;
    };
    std::vector<Found> found;
    for (const RayHit& h : hits) {
        Shape* collider = QueryShape(h.fixture, filter);
        if (collider == nullptr) continue;
        auto same = std::find_if(found.begin(), found.end(),
                                 [&](const Found& f) { return f.sequence == collider->sequence_; });
        if (same == found.end()) {
            found.push_back({collider->sequence_, collider, &h});
        } else if (h.fraction < same->hit->fraction) {
            same->hit = &h;
        }
    }
    // Fractions 0.5 (sequence 9), 0.2 and 0.5 (sequence 3) come out as 0.2, then sequence 3, then
    // sequence 9.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.hit->fraction != b.hit->fraction ? a.hit->fraction < b.hit->fraction
                                                  : a.sequence < b.sequence;
    });
    // Trimmed only now because Box2D reports hits in no order of distance, and the nearest raw hit
    // may belong to a shape the filter refused.
    if (firstOnly && found.size() > 1) found.erase(found.begin() + 1, found.end());
    std::vector<CastHit> out;
    out.reserve(found.size());
    for (const Found& f : found) {
        CastHit hit;
        hit.collider = f.collider;
        hit.rigidbody = AttachedBody(*f.collider);
        hit.point = FromB2(f.hit->point);
        hit.normal = FromB2(f.hit->normal);
        hit.fraction = f.hit->fraction;
        // Measured against the cut reach, not the distance asked for: fraction 0.25 of a reach of
        // 8 is 2.
        hit.distance = f.hit->fraction * reach;
        // For a circle this is its centre at the moment of impact, for a ray the hit point itself.
        hit.centroid = radius <= 0.0f ? hit.point : FromB2(start + hit.distance * dir);
        out.push_back(hit);
    }
    return out;
}

// Refreshes just this shape instead of syncing the world, then joins the boxes of all its
// fixtures' children at the body's current pose. Without fixtures the result is an empty rectangle
// at the transform's position.
Rect PhysicsWorld::Bounds(Shape& collider) {
    ShapeRecord* r = ShapeRecordOf(collider);
    if (r != nullptr) {
        RefreshShape(collider.slot_, collider);
        // Looked up again because the refresh may have moved the shape to another body.
        r = ShapeRecordOf(collider);
    }
    if (r == nullptr || r->fixtures.empty()) {
        const Vector3 p = collider.GetTransform().Position();
        return Rect(p.x, p.y, 0.0f, 0.0f);
    }
    b2AABB total;
    total.lowerBound.SetZero();
    total.upperBound.SetZero();
    bool first = true;
    for (const b2Fixture* f : r->fixtures) {
        const b2Shape& shape = *f->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB box;
            shape.ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            // The first box replaces the zeroed total; combining with it would stretch a shape at
            // (5, 5) back to the origin.
            if (first) {
                total = box;
                first = false;
            } else {
                total.Combine(box);
            }
        }
    }
    return Rect::MinMax(total.lowerBound.x, total.lowerBound.y, total.upperBound.x, total.upperBound.y);
}

// Tests this one shape directly, so no layer or trigger filter applies. False when it has no
// record or no fixtures.
bool PhysicsWorld::OverlapPoint(Shape& collider, Vector2 point) {
    if (ShapeRecordOf(collider) == nullptr) return false;
    RefreshShape(collider.slot_, collider);
    const ShapeRecord* r = ShapeRecordOf(collider);
    const b2Vec2 p = ToB2(point);
    return r != nullptr && std::any_of(r->fixtures.begin(), r->fixtures.end(),
                                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

// Returns the position itself when it lies inside the shape or when there are no fixtures to
// measure. OverlapPoint also refreshes the shape, so the record read after it is current.
Vector2 PhysicsWorld::ClosestPoint(Shape& collider, Vector2 position) {
    if (OverlapPoint(collider, position)) return position;
    const ShapeRecord* r = ShapeRecordOf(collider);
    if (r == nullptr || r->fixtures.empty()) return position;
    b2CircleShape dot;
    dot.m_p = ToB2(position);
    // A circle without radius stands for the point, so the same distance routine serves here.
    dot.m_radius = 0.0f;
    const b2DistanceProxy probe = ProxyOf(dot, 0);
    float best = b2_maxFloat;
    b2Vec2 nearest = ToB2(position);
    for (const b2Fixture* f : r->fixtures) {
        const b2Shape& shape = *f->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
            const b2DistanceOutput out =
                ShapeDistance(ProxyOf(shape, child), f->GetBody()->GetTransform(), probe, Identity());
            if (out.distance < best) {
                best = out.distance;
                nearest = out.pointA;
            }
        }
    }
    return FromB2(nearest);
}

// Compares each child of `a` with each child of `b` and keeps the closest pair. The result is
// marked valid only if both shapes have fixtures.
ShapeGap PhysicsWorld::Distance(Shape& a, Shape& b) {
    ShapeGap result;
    if (ShapeRecordOf(a) == nullptr || ShapeRecordOf(b) == nullptr) return result;
    // Both refreshes come before either record is read, since each may rebuild fixtures or change
    // hosts.
    RefreshShape(a.slot_, a);
    RefreshShape(b.slot_, b);
    const ShapeRecord* ra = ShapeRecordOf(a);
    const ShapeRecord* rb = ShapeRecordOf(b);
    if (ra == nullptr || rb == nullptr || ra->fixtures.empty() || rb->fixtures.empty()) return result;
    float best = b2_maxFloat;
    for (const b2Fixture* fa : ra->fixtures) {
        for (const b2Fixture* fb : rb->fixtures) {
            for (int ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca) {
                for (int cb = 0; cb < fb->GetShape()->GetChildCount(); ++cb) {
                    const b2DistanceOutput out =
                        ShapeDistance(ProxyOf(*fa->GetShape(), ca), fa->GetBody()->GetTransform(),
                                      ProxyOf(*fb->GetShape(), cb), fb->GetBody()->GetTransform());
                    if (out.distance >= best) continue;
                    best = out.distance;
                    result.pointA = FromB2(out.pointA);
                    result.pointB = FromB2(out.pointB);
                }
            }
        }
    }
    result.isValid = true;
    result.distance = std::max(0.0f, best);
    // Points from `a` towards `b`. When they touch, the two points nearly coincide and their
    // difference has no reliable direction, so the normal is zero.
    result.normal =
        result.distance > kTouchTolerance ? (result.pointB - result.pointA).Normalized() : Vector2();
    return result;
}

}  // namespace engine::detail
