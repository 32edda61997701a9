// Shapes of the physics world: records, attaching to the nearest body, building and reshaping fixtures,
// materials, and the sync of hand-moved transforms before steps and queries.
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include "engine/Assert.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/detail/ChangeClocks.h"
#include "engine/physics/Shape.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SurfaceMaterial.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/JointDesc.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::detail {
namespace {

// Polygons smaller than this (in square units) have no usable area and get no shape.
constexpr float kMinPolygonArea = 1e-6f;

// Convex hull (monotone chain) of points welded like the physics library does; fills `hull` and returns
// its vertex count, 0 when the outline has no area.
int ConvexHull(const b2Vec2* points, int count, b2Vec2* hull) {
    // Has room for b2_maxPolygonVertices points, so `count` must not exceed that; AddPolygon
    // checks it before calling.
    b2Vec2 welded[b2_maxPolygonVertices];
    int n = 0;
    // Points closer than half the linear slop merge into the first of them. Welding here first
    // avoids handing b2PolygonShape::Set an outline that would collapse there.
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n; ++j) {
            if (b2DistanceSquared(points[i], welded[j]) < weld * weld) {
                unique = false;
                break;
            }
        }
        if (unique) welded[n++] = points[i];
    }
    if (n < 3) return 0;
    // Insertion sort by (x, y): at most 8 points.
    for (int i = 1; i < n; ++i) {
        const b2Vec2 v = welded[i];
        int j = i - 1;
        // Equal x is settled by y; the two hull passes below depend on this order.
        for (; j >= 0 && (v.x < welded[j].x || (v.x == welded[j].x && v.y < welded[j].y)); --j)
            welded[j + 1] = welded[j];
        welded[j + 1] = v;
    }
    // Both passes push onto the same array and most points may appear in each, hence twice the
    // size.
    b2Vec2 chain[2 * b2_maxPolygonVertices];
    int k = 0;
    const auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        return b2Cross(a - o, b - o);
    };
    // Lower side, left to right. A middle point that does not make a left turn is popped,
    // including one on a straight line, so the hull runs counterclockwise without collinear
    // vertices.
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(chain[k - 2], chain[k - 1], welded[i]) <= 0.0f) --k;
        chain[k++] = welded[i];
    }
    // Upper side, right to left, starting one before the last point, which is already on the
    // chain. `lower` keeps this pass from popping the finished lower side.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(chain[k - 2], chain[k - 1], welded[i]) <= 0.0f) --k;
        chain[k++] = welded[i];
    }
    // The upper pass ends on the starting point again, so the last entry is a repeat.
    const int size = k - 1;
    if (size < 3) return 0;
    float area = 0.0f;
    // Sums the cross products around the outline, which gives twice the area: a unit square yields
    // 2, halved below to 1.
    for (int i = 0; i < size; ++i) area += b2Cross(chain[i], chain[(i + 1) % size]);
    if (area * 0.5f < kMinPolygonArea) return 0;
    std::copy(chain, chain + size, hull);
    return size;
}

// Maps a shape's local geometry into its host body's frame.
class ShapeCollector final : public ShapeBuilder {
public:
    ShapeCollector(const Transform& transform, const b2Body& host, std::vector<ShapeDesc>& out)
        : transform_(transform), host_(host), out_(out) {
        const Vector3 scale = transform.LossyScale();
        // A circle cannot become an ellipse, so the larger axis decides: scale (2, -3) gives 3.
        // Absolute values keep mirrored objects from getting a negative radius.
        radiusScale_ = std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    // Set only by a wrong point count. Outlines that are flat, and edges that are too short, are
    // dropped without it.
    bool Rejected() const { return rejected_; }

    void AddCircle(Vector2 center, float radius) override {
        ShapeDesc& d = out_.emplace_back();
        d.kind = ShapeDesc::Kind::Circle;
        d.center = Map(center);
        d.radius = std::fabs(radius) * radiusScale_;
    }
    void AddPolygon(const Vector2* points, size_t count) override {
        // Checked before the fixed array below is filled.
        if (count < 3 || count > b2_maxPolygonVertices) {
            rejected_ = true;
            return;
        }
        b2Vec2 mapped[b2_maxPolygonVertices];
        for (size_t i = 0; i < count; ++i) mapped[i] = Map(points[i]);
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Polygon;
        d.count = ConvexHull(mapped, static_cast<int>(count), d.points);
        if (d.count == 0) return;  // no area at this scale
        out_.push_back(d);
    }
    void AddEdge(Vector2 a, Vector2 b) override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Edge;
        d.points[0] = Map(a);
        d.points[1] = Map(b);
        d.count = 2;
        // An edge no longer than the linear slop is dropped, for instance when the scale has
        // shrunk it to a point.
        if (b2DistanceSquared(d.points[0], d.points[1]) <= b2_linearSlop * b2_linearSlop) return;
        out_.push_back(d);
    }

private:
    // Goes from shape space to world space and then into the body's frame, dropping z. The body's
    // pose must already match its transform, or the offset between the two would be built into the
    // geometry.
    b2Vec2 Map(Vector2 local) const {
        const Vector3 world = transform_.TransformPoint(Vector3(local.x, local.y, 0.0f));
        return host_.GetLocalPoint(b2Vec2(world.x, world.y));
    }

    const Transform& transform_;
    const b2Body& host_;
    std::vector<ShapeDesc>& out_;
    float radiusScale_ = 1.0f;
    bool rejected_ = false;
};

b2Shape::Type ShapeTypeOf(ShapeDesc::Kind kind) {
    switch (kind) {
        case ShapeDesc::Kind::Circle:
            return b2Shape::e_circle;
        case ShapeDesc::Kind::Polygon:
            return b2Shape::e_polygon;
        case ShapeDesc::Kind::Edge:
            break;
    }
    return b2Shape::e_edge;
}

// Writes `desc` into an existing shape of the same type.
void WriteShape(const ShapeDesc& desc, b2Shape& shape) {
    // The casts are unchecked, so the shape must be of the type ShapeTypeOf gives for this kind.
    // UpdateShapes compares the types before it writes.
    switch (desc.kind) {
        case ShapeDesc::Kind::Circle: {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_p = desc.center;
            circle.m_radius = desc.radius;
            break;
        }
        case ShapeDesc::Kind::Polygon:
            // Set also recomputes the normals and centroid, which assigning the vertices alone
            // would leave stale.
            static_cast<b2PolygonShape&>(shape).Set(desc.points, desc.count);
            break;
        case ShapeDesc::Kind::Edge:
            static_cast<b2EdgeShape&>(shape).SetTwoSided(desc.points[0], desc.points[1]);
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------- shapes

void PhysicsWorld::EnableShape(Shape& collider) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    // Enabling a shape that already has a record changes nothing.
    if (ShapeRecordOf(collider) != nullptr) return;
    const uint32_t slot = colliders_.Insert({}).index;
    ShapeRecord& r = *colliders_.FindAt(slot);
    r.collider = collider.Id();
    r.object = CountOn(collider.GetTransform());
    r.transform = &collider.GetTransform();
    r.sequence = collider.sequence_;
    // Stored before the build, because building goes from the component back to its record when
    // EffectiveMaterial asks for the attached body.
    collider.slot_ = slot;
    AttachAndBuild(slot, collider);
}

void PhysicsWorld::DisableShape(Shape& collider) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (ShapeRecordOf(collider) != nullptr) RemoveShape(collider.slot_, &collider);
}

// Drops the ignored pairs that name this shape on either side.
void PhysicsWorld::ForgetShape(const Shape& collider) {
    if (ignoredPairs_.empty()) return;
    const uint64_t s = collider.sequence_;
    std::erase_if(ignoredPairs_, [s](const PairKey& k) { return k.first == s || k.second == s; });
}

// The order matters: fixtures are destroyed while the record still names its host, then the shape
// leaves that host, and the record goes last. `collider` is null when the component is already
// dead, as in SyncAll.
void PhysicsWorld::RemoveShape(uint32_t slot, Shape* collider) {
    ShapeRecord& r = *colliders_.FindAt(slot);
    DestroyFixtures(r);
    Detach(slot);
    Uncount(colliders_.FindAt(slot)->object);
    colliders_.EraseAt(slot);
    if (collider != nullptr) collider->slot_ = kNoSlot;
}

// Gives a shape without a host the nearest body, or an implicit body of its own when there is
// none, and then builds its fixtures there.
void PhysicsWorld::AttachAndBuild(uint32_t colliderSlot, Shape& collider) {
    uint32_t host = NearestBodySlot(collider);
    // Making that body may already have adopted this shape.
    if (colliders_.FindAt(colliderSlot)->host != kNoSlot) return;
    if (host == kNoSlot) host = CreateImplicitBody(collider);
    Attach(colliderSlot, host, collider);
    BuildFixtures(colliderSlot, collider);
}

// Links both ways: the shape records its host and the host lists the shape. Fixtures are not made
// here, so BuildFixtures has to follow.
void PhysicsWorld::Attach(uint32_t colliderSlot, uint32_t bodySlot, const Shape& collider) {
    ShapeRecord& c = *colliders_.FindAt(colliderSlot);
    BodyRecord& h = *bodies_.FindAt(bodySlot);
    FoldShapesStamp(h);
    c.host = bodySlot;
    h.colliders.push_back(colliderSlot);
    ++hostingChanges_;
    const PhysicsBody* rigidbody = h.rigidbody.IsNull() ? nullptr : Resolve<PhysicsBody>(h.rigidbody);
    // True for an implicit body as well. Only a shape on a different object from its body has a
    // relative pose to track.
    c.onHostObject = rigidbody == nullptr || &rigidbody->Owner() == &collider.Owner();
}

// Undoes Attach and does nothing for a shape without a host. The callers destroy the fixtures
// first, while the host can still be found through the record.
void PhysicsWorld::Detach(uint32_t colliderSlot) {
    ShapeRecord& c = *colliders_.FindAt(colliderSlot);
    if (c.host == kNoSlot) return;
    const uint32_t hostSlot = c.host;
    c.host = kNoSlot;
    ++hostingChanges_;
    BodyRecord& h = *bodies_.FindAt(hostSlot);
    FoldShapesStamp(h);
    std::erase(h.colliders, colliderSlot);
    // An implicit body exists only for its shape, so it goes too. Its write-back entry is cleared
    // so that nothing of it remains under this slot.
    if (h.rigidbody.IsNull()) {
        world_.DestroyBody(h.body);
        Uncount(h.object);
        bodies_.EraseAt(hostSlot);
        written_[hostSlot] = {};
    } else {
        // A body with a component stays, but its mass changes with the shape it lost.
        ApplyMass(hostSlot);
        WakeBody(h);
    }
}

// Moves a shape to another body. Fixtures belong to one b2Body and cannot be transferred, so they
// are destroyed on the old host and built again on the new one, which ends the shape's current
// contacts.
void PhysicsWorld::Rehost(uint32_t colliderSlot, uint32_t bodySlot, Shape& collider) {
    DestroyFixtures(*colliders_.FindAt(colliderSlot));
    Detach(colliderSlot);
    Attach(colliderSlot, bodySlot, collider);
    BuildFixtures(colliderSlot, collider);
}

void PhysicsWorld::DestroyFixtures(ShapeRecord& r) {
    // This return also lets a record without a host through, since the lookup below needs a valid
    // one.
    if (r.fixtures.empty()) return;
    b2Body* host = bodies_.FindAt(r.host)->body;
    // Box2D reports the end of each touching contact from here (into the contact buffer).
    for (b2Fixture* f : r.fixtures) host->DestroyFixture(f);
    r.fixtures.clear();
}

// Lets the component describe itself to a ShapeCollector, which leaves the pieces in `out` in the
// host's frame. The host must be set. A wrong point count is logged once per record, not at each
// rebuild.
void PhysicsWorld::CollectShapes(ShapeRecord& r, const Shape& collider, std::vector<ShapeDesc>& out) {
    out.clear();
    ShapeCollector collector(collider.GetTransform(), *bodies_.FindAt(r.host)->body, out);
    collider.BuildShape(collector);
    if (collector.Rejected() && !r.warned) {
        r.warned = true;
        Log::Error(Concat({"Shape \"", collider.Owner().Name(),
                           "\": a polygon needs 3 to 8 points enclosing an area; that shape is left out"}),
                   const_cast<Shape*>(&collider));
    }
}

// Saves the scale and relative pose the fixtures were built from; RefreshShape compares against
// them to decide whether to rebuild. It has to run after each build or reshape, otherwise the same
// difference would be found again at the next refresh.
void PhysicsWorld::RememberShapeKey(ShapeRecord& r, const Shape& collider) {
    const Transform& t = collider.GetTransform();
    r.syncStamp = Changes().transforms;
    r.scale = t.LossyScale();
    r.unstable = !(r.scale == r.scale);
    // On the host's own object, or with an implicit body, the shape moves with its body, so scale
    // is all there is to remember.
    if (r.onHostObject) return;
    // onHostObject is false only if Attach found a body component, so the host has one here.
    const Transform& host = Resolve<PhysicsBody>(bodies_.FindAt(r.host)->rigidbody)->GetTransform();
    r.relativePosition = host.InverseTransformPoint(t.Position());
    r.relativeRotation = Quaternion::Inverse(host.Rotation()) * t.Rotation();
    // Not a number compares unequal to itself: such a shape is looked at again at every sync.
    r.unstable = r.unstable || !(r.relativePosition == r.relativePosition) ||
                 !(r.relativeRotation == r.relativeRotation);
}

// Adds fixtures to the record without removing old ones, so callers start from an empty list.
// Order of work: pose the host, collect the pieces in its frame, create the fixtures, remember the
// key, then update the mass.
void PhysicsWorld::BuildFixtures(uint32_t colliderSlot, Shape& collider) {
    ShapeRecord& r = *colliders_.FindAt(colliderSlot);
    BodyRecord& h = *bodies_.FindAt(r.host);
    // The host's pose must match its transform before shapes are placed in its frame.
    if (h.rigidbody.IsNull()) {
        SyncBodyFromTransform(h, collider.GetTransform());
    } else if (const PhysicsBody* rigidbody = Resolve<PhysicsBody>(h.rigidbody)) {
        SyncBodyFromTransform(h, rigidbody->GetTransform());
    }
    r.layer = collider.Owner().Layer();
    CollectShapes(r, collider, shapeScratch_);
    float friction = 0.0f;
    float bounciness = 0.0f;
    EffectiveMaterial(collider, friction, bounciness, r.material, r.materialVersion);
    for (const ShapeDesc& d : shapeScratch_) {
        // CreateFixture copies the shape it is given, so these locals may go out of scope after
        // each round.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2Shape* shape = &circle;
        if (d.kind == ShapeDesc::Kind::Polygon) shape = &polygon;
        if (d.kind == ShapeDesc::Kind::Edge) shape = &edge;
        WriteShape(d, *shape);
        b2FixtureDef def;
        def.shape = shape;
        def.density = collider.density_;
        def.friction = friction;
        def.restitution = bounciness;
        def.isSensor = collider.trigger_;
        // Leads from a fixture back to its record. The generation tells the record apart from a
        // later one in the same slot.
        def.userData.pointer = Pack(colliderSlot, colliders_.KeyAt(colliderSlot).generation);
        r.fixtures.push_back(h.body->CreateFixture(&def));
    }
    RememberShapeKey(r, collider);
    // Once after the loop, so the mass accounts for all the new fixtures.
    ApplyMass(r.host);
    WakeBody(h);
}

// Collects the geometry afresh and writes it into the existing fixtures when their number and
// types match in order; otherwise it rebuilds them. A circle followed by a polygon can be reshaped
// in place, but if the polygon has lost its area the count drops from 2 to 1 and both are
// replaced.
void PhysicsWorld::UpdateShapes(uint32_t colliderSlot, Shape& collider) {
    ShapeRecord& r = *colliders_.FindAt(colliderSlot);
    BodyRecord& h = *bodies_.FindAt(r.host);
    if (!h.rigidbody.IsNull()) {
        if (const PhysicsBody* rigidbody = Resolve<PhysicsBody>(h.rigidbody))
            SyncBodyFromTransform(h, rigidbody->GetTransform());
    }
    CollectShapes(r, collider, shapeScratch_);
    bool sameKinds = shapeScratch_.size() == r.fixtures.size();
    for (size_t i = 0; sameKinds && i < shapeScratch_.size(); ++i)
        sameKinds = r.fixtures[i]->GetType() == ShapeTypeOf(shapeScratch_[i].kind);
    if (!sameKinds) {
        DestroyFixtures(r);
        BuildFixtures(colliderSlot, collider);
        return;
    }
    // Reshaping in place keeps the shape's touching pairs: a growing ball does not touch anew.
    for (size_t i = 0; i < shapeScratch_.size(); ++i)
        WriteShape(shapeScratch_[i], *r.fixtures[i]->GetShape());
    h.body->SetTransform(h.body->GetPosition(), h.body->GetAngle());  // refreshes the broad-phase boxes
    RememberShapeKey(r, collider);
    ApplyMass(r.host);
    WakeBody(h);
}

// The shape's own material wins, then that of its body, then the defaults. The id and version let
// RefreshShape notice both a swapped material and an edited one.
void PhysicsWorld::EffectiveMaterial(const Shape& collider, float& friction, float& bounciness,
                                     ObjectId& id, uint32_t& version) const {
    const SurfaceMaterial* material = collider.material_.Get();
    if (material == nullptr) {
        if (const PhysicsBody* rigidbody = AttachedBody(collider)) material = rigidbody->material_.Get();
    }
    if (material == nullptr) {
        friction = SurfaceMaterial::kDefaultFriction;
        bounciness = SurfaceMaterial::kDefaultBounciness;
        // An empty id with version 0 stands for the defaults, so assigning a material later shows
        // up as a change.
        id = {};
        version = 0;
        return;
    }
    friction = material->Friction();
    bounciness = material->Bounciness();
    id = material->Id();
    version = material->Version();
}

void PhysicsWorld::ApplyMaterial(ShapeRecord& r, const Shape& collider) {
    float friction = 0.0f;
    float bounciness = 0.0f;
    EffectiveMaterial(collider, friction, bounciness, r.material, r.materialVersion);
    for (b2Fixture* f : r.fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
    if (r.fixtures.empty()) return;
    // Touching contacts keep the mix they were made with unless told.
    for (b2ContactEdge* e = bodies_.FindAt(r.host)->body->GetContactList(); e != nullptr; e = e->next) {
        const b2Fixture* a = e->contact->GetFixtureA();
        const b2Fixture* b = e->contact->GetFixtureB();
        // The list holds the contacts of the whole body, so those of its other shapes are passed
        // over.
        if (ShapeRecordOf(a) == &r || ShapeRecordOf(b) == &r) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

// Does the least work each kind of edit needs: density and material leave the fixtures in place,
// geometry reshapes them if it can, and Recreate replaces them even when the types match.
void PhysicsWorld::ShapeEdited(Shape& collider, ShapeEdit change) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    ShapeRecord* r = ShapeRecordOf(collider);
    // Without a host there are no fixtures to change; a later build reads the component's values
    // as they are then.
    if (r == nullptr || r->host == kNoSlot) return;
    switch (change) {
        case ShapeEdit::Geometry:
            UpdateShapes(collider.slot_, collider);
            break;
        case ShapeEdit::Recreate:
            DestroyFixtures(*r);
            BuildFixtures(collider.slot_, collider);
            break;
        case ShapeEdit::Density:
            for (b2Fixture* f : r->fixtures) f->SetDensity(collider.density_);
            // SetDensity does not update the body's mass by itself.
            ApplyMass(r->host);
            break;
        case ShapeEdit::Material:
            ApplyMaterial(*r, collider);
            break;
    }
}

// Brings one shape up to date in a fixed order: host pose, choice of host, relative pose, scale,
// layer, material. Each step acts only on a difference from the record. A change of host returns
// early, because building the fixtures anew already takes in everything that follows.
void PhysicsWorld::RefreshShape(uint32_t colliderSlot, Shape& collider) {
    ShapeRecord* r = colliders_.FindAt(colliderSlot);
    if (r->host == kNoSlot) {
        if (collider.IsActiveAndEnabled()) AttachAndBuild(colliderSlot, collider);
        return;
    }
    const Transform& t = collider.GetTransform();
    BodyRecord& h = *bodies_.FindAt(r->host);
    const PhysicsBody* hostBody = h.rigidbody.IsNull() ? nullptr : Resolve<PhysicsBody>(h.rigidbody);
    // An implicit body takes its pose from the shape's own transform.
    SyncBodyFromTransform(h, hostBody != nullptr ? hostBody->GetTransform() : t);
    if (h.rigidbody.IsNull()) {
        // Re-parented under a body: it joins that body.
        if (t.Parent() != nullptr) {
            const uint32_t nearest = NearestBodySlot(collider);
            // Read again because looking for the nearest body may create one and change the
            // tables.
            r = colliders_.FindAt(colliderSlot);
            if (nearest != kNoSlot && nearest != r->host) {
                Rehost(colliderSlot, nearest, collider);
                return;
            }
        }
    } else if (!r->onHostObject) {
        // A shape below its body's object may have been moved in the hierarchy, or a nearer body
        // may have appeared, so the host is looked up afresh.
        const uint32_t nearest = NearestBodySlot(collider);
        r = colliders_.FindAt(colliderSlot);
        if (nearest != r->host) {
            // No body is left above it, so the shape goes back to an implicit body of its own.
            if (nearest == kNoSlot) {
                DestroyFixtures(*r);
                Detach(colliderSlot);
                AttachAndBuild(colliderSlot, collider);
            } else {
                Rehost(colliderSlot, nearest, collider);
            }
            return;
        }
        const Transform& host = Resolve<PhysicsBody>(bodies_.FindAt(r->host)->rigidbody)->GetTransform();
        // Only movement relative to the body counts: if both move 5 to the right, the offset is
        // unchanged and nothing is rebuilt. The negated equality also treats NaN as a difference.
        if (!(host.InverseTransformPoint(t.Position()) == r->relativePosition) ||
            !(Quaternion::Inverse(host.Rotation()) * t.Rotation() == r->relativeRotation)) {
            UpdateShapes(colliderSlot, collider);
            r = colliders_.FindAt(colliderSlot);
        }
    }
    if (!(t.LossyScale() == r->scale)) {
        UpdateShapes(colliderSlot, collider);
        r = colliders_.FindAt(colliderSlot);
    }
    if (collider.Owner().Layer() != r->layer) {
        r->layer = collider.Owner().Layer();
        // Makes Box2D judge this fixture's contacts again, since existing ones were accepted under
        // the old layer.
        for (b2Fixture* f : r->fixtures) f->Refilter();
    }
    float friction = 0.0f;
    float bounciness = 0.0f;
    ObjectId material;
    uint32_t version = 0;
    EffectiveMaterial(collider, friction, bounciness, material, version);
    if (!(material == r->material) || version != r->materialVersion) ApplyMaterial(*r, collider);
    // Stamped even when nothing differed, so SyncAll can skip this shape until its transforms
    // change again.
    r->syncStamp = Changes().transforms;
}

// Null both for a shape without a host and for one on an implicit body.
PhysicsBody* PhysicsWorld::AttachedBody(const Shape& collider) const {
    const ShapeRecord* r = ShapeRecordOf(collider);
    if (r == nullptr || r->host == kNoSlot) return nullptr;
    const BodyRecord* h = bodies_.FindAt(r->host);
    return h->rigidbody.IsNull() ? nullptr : Resolve<PhysicsBody>(h->rigidbody);
}

// An enabled shape can still be absent, for example when its only polygon has no area and so got
// no fixture.
bool PhysicsWorld::InWorld(const Shape& collider) const {
    const ShapeRecord* r = ShapeRecordOf(collider);
    return r != nullptr && !r->fixtures.empty();
}

// Snapshot of the counters for everything the sync depends on. Two equal snapshots mean there is
// nothing to look at.
PhysicsWorld::SyncClocks PhysicsWorld::ReadClocks() {
    const ChangeClocks& changes = Changes();
    return {changes.transforms, Handles().ReleaseCount(), changes.layers, changes.surfaceMaterials};
}

bool PhysicsWorld::ShapeMayNeedRefresh(const ShapeRecord& r, bool layersOrMaterials) const {
    if (layersOrMaterials || r.unstable || r.host == kNoSlot) return true;
    const BodyRecord& h = *bodies_.FindAt(r.host);
    // The shape's own chain holds its host's (the host is on it or above it), and an implicit body
    // is posed from the shape's transform.
    return h.unstable || TransformStamps::ChangedSince(*r.transform, std::min(ShapeStamp(r, h), h.syncStamp));
}

// Brings changes made outside the step into Box2D. Bodies go first so that shapes are placed
// against current poses, then shapes, then joints whose component has died. The change counters
// keep a call without changes cheap, so queries can call it each time.
void PhysicsWorld::SyncAll() {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    const SyncClocks now = ReadClocks();
    if (!walkNeeded_ && now == inStep_) return;
    // A record is looked at only when something it reads may have changed; what it finds then is
    // exactly what looking at every record finds, in the same order.
    const bool anyDied = walkNeeded_ || now.releases != inStep_.releases;
    const bool layersOrMaterials = walkNeeded_ || now.layers != inStep_.layers || now.materials != inStep_.materials;
    // Cleared before the walk, so a request raised while it runs survives to the next sync.
    walkNeeded_ = false;
    for (uint32_t slot = 0; slot < bodies_.IndexLimit(); ++slot) {
        BodyRecord* r = bodies_.FindAt(slot);
        // Implicit bodies are skipped here; refreshing their shape poses them.
        if (r == nullptr || r->rigidbody.IsNull()) continue;
        // No handle released since the last sync: the component and its transform still live.
        if (!anyDied && !r->unstable && !TransformStamps::ChangedSince(*r->transform, r->syncStamp)) continue;
        if (const PhysicsBody* rigidbody = Resolve<PhysicsBody>(r->rigidbody)) {
            const Transform& t = rigidbody->GetTransform();
            if (r->unstable || TransformStamps::ChangedSince(t, r->syncStamp)) SyncBodyFromTransform(*r, t);
        } else {
            RemoveBody(slot, nullptr);  // its component vanished without its hooks
        }
    }
    bool waiting = false;
    for (uint32_t slot = 0; slot < colliders_.IndexLimit(); ++slot) {
        ShapeRecord* r = colliders_.FindAt(slot);
        if (r == nullptr) continue;
        if (!anyDied && !ShapeMayNeedRefresh(*r, layersOrMaterials)) continue;
        if (Shape* collider = Resolve<Shape>(r->collider)) {
            // After a release every record is checked for a dead component, but the living ones
            // are still refreshed only when something they read has changed.
            if (ShapeMayNeedRefresh(*r, layersOrMaterials)) RefreshShape(slot, *collider);
            // The refresh may have changed the table, so the old pointer is not used again.
            r = colliders_.FindAt(slot);
            waiting = waiting || (r != nullptr && (r->host == kNoSlot || r->unstable));
        } else {
            RemoveShape(slot, nullptr);
        }
    }
    // A joint record can lose its component only through a released handle, so this pass is
    // skipped otherwise.
    if (anyDied) {
        for (uint32_t slot = 0; slot < joints_.IndexLimit(); ++slot) {
            JointRecord* r = joints_.FindAt(slot);
            if (r == nullptr || Resolve<Joint>(r->joint) != nullptr) continue;
            // Undone before the record is erased, because it works from what the record holds.
            Unrealize(*r);
            joints_.EraseAt(slot);
        }
    }
    // Stores the counters read before the walk, not the present ones, so a change made during it
    // still counts as new next time.
    inStep_ = now;
    // A shape still without a host is looked at again next time, as is a record whose pose or shape key
    // is not a number (for bodies MarkSynced set the flag while the walk ran).
    if (waiting) walkNeeded_ = true;
}

}  // namespace engine::detail
