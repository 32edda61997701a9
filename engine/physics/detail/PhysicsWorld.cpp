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

b2BodyType ToB2(BodyKind type) {
    switch (type) {
        case BodyKind::Dynamic:
            return b2_dynamicBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            break;
    }
    return b2_staticBody;
}

// Convex hull (monotone chain) of points welded like the physics library does; fills `hull` and returns
// its vertex count, 0 when the outline has no area.
int ConvexHull(const b2Vec2* points, int count, b2Vec2* hull) {
    b2Vec2 welded[b2_maxPolygonVertices];
    int n = 0;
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
        for (; j >= 0 && (v.x < welded[j].x || (v.x == welded[j].x && v.y < welded[j].y)); --j)
            welded[j + 1] = welded[j];
        welded[j + 1] = v;
    }
    b2Vec2 chain[2 * b2_maxPolygonVertices];
    int k = 0;
    const auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        return b2Cross(a - o, b - o);
    };
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(chain[k - 2], chain[k - 1], welded[i]) <= 0.0f) --k;
        chain[k++] = welded[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(chain[k - 2], chain[k - 1], welded[i]) <= 0.0f) --k;
        chain[k++] = welded[i];
    }
    const int size = k - 1;
    if (size < 3) return 0;
    float area = 0.0f;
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
        radiusScale_ = std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    bool Rejected() const { return rejected_; }

    void AddCircle(Vector2 center, float radius) override {
        ShapeDesc& d = out_.emplace_back();
        d.kind = ShapeDesc::Kind::Circle;
        d.center = Map(center);
        d.radius = std::fabs(radius) * radiusScale_;
    }
    void AddPolygon(const Vector2* points, size_t count) override {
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
        if (b2DistanceSquared(d.points[0], d.points[1]) <= b2_linearSlop * b2_linearSlop) return;
        out_.push_back(d);
    }

private:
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
    switch (desc.kind) {
        case ShapeDesc::Kind::Circle: {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_p = desc.center;
            circle.m_radius = desc.radius;
            break;
        }
        case ShapeDesc::Kind::Polygon:
            static_cast<b2PolygonShape&>(shape).Set(desc.points, desc.count);
            break;
        case ShapeDesc::Kind::Edge:
            static_cast<b2EdgeShape&>(shape).SetTwoSided(desc.points[0], desc.points[1]);
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------- listeners

class PhysicsWorld::Listener final : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.RecordContact(contact, true); }
    void EndContact(b2Contact* contact) override { world_.RecordContact(contact, false); }

private:
    PhysicsWorld& world_;
};

class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldCollide(a, b); }

private:
    PhysicsWorld& world_;
};

// Box2D reports fixtures and joints it destroys implicitly (with their body). The world always destroys
// them itself first; this only keeps the records honest should that ever change.
class PhysicsWorld::Goodbye final : public b2DestructionListener {
public:
    explicit Goodbye(PhysicsWorld& world) : world_(world) {}
    void SayGoodbye(b2Joint* joint) override {
        for (uint32_t i = 0; i < world_.joints_.Size(); ++i)
            if (JointRecord* r = world_.joints_.Get(i); r != nullptr && r->joint2d == joint)
                r->joint2d = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (ShapeRecord* r = world_.ShapeRecordOf(fixture)) std::erase(r->fixtures, fixture);
    }

private:
    PhysicsWorld& world_;
};

// ---------------------------------------------------------------- instance

PhysicsWorld::PhysicsWorld()
    : listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      goodbye_(std::make_unique<Goodbye>(*this)),
      world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactListener(listener_.get());
    world_.SetContactFilter(filter_.get());
    world_.SetDestructionListener(goodbye_.get());
    b2BodyDef anchor;
    anchor.type = b2_staticBody;
    anchorBody_ = world_.CreateBody(&anchor);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Instance().GetSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Exists() ? Engine::Instance().FindSystem<PhysicsWorld>() : nullptr;
}

uint64_t PhysicsWorld::NextShapeSequence() {
    static uint64_t next = 1;
    return next++;
}

// ---------------------------------------------------------------- record lookup

BodyRecord* PhysicsWorld::BodyRecordOf(const PhysicsBody& rigidbody) {
    BodyRecord* r = bodies_.Get(rigidbody.slot_);
    return r != nullptr && r->rigidbody == rigidbody.Id() ? r : nullptr;
}

const BodyRecord* PhysicsWorld::BodyRecordOf(const PhysicsBody& rigidbody) const {
    const BodyRecord* r = bodies_.Get(rigidbody.slot_);
    return r != nullptr && r->rigidbody == rigidbody.Id() ? r : nullptr;
}

ShapeRecord* PhysicsWorld::ShapeRecordOf(const Shape& collider) {
    ShapeRecord* r = colliders_.Get(collider.slot_);
    return r != nullptr && r->collider == collider.Id() ? r : nullptr;
}

const ShapeRecord* PhysicsWorld::ShapeRecordOf(const Shape& collider) const {
    const ShapeRecord* r = colliders_.Get(collider.slot_);
    return r != nullptr && r->collider == collider.Id() ? r : nullptr;
}

ShapeRecord* PhysicsWorld::ShapeRecordOf(const b2Fixture* fixture) {
    // b2Fixture offers its user data through a non-const accessor only; reading it changes nothing.
    const uintptr_t data = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    return colliders_.Get(static_cast<uint32_t>(data & 0xFFFFFFFFu), static_cast<uint32_t>(data >> 32));
}

uintptr_t PhysicsWorld::IncarnationOf(const Shape& collider) const {
    const ShapeRecord* r = ShapeRecordOf(collider);
    return r != nullptr ? Pack(collider.slot_, r->generation) : 0;
}

JointRecord* PhysicsWorld::JointRecordOf(const Joint& joint) {
    JointRecord* r = joints_.Get(joint.slot_);
    return r != nullptr && r->joint == joint.Id() ? r : nullptr;
}

const JointRecord* PhysicsWorld::JointRecordOf(const Joint& joint) const {
    const JointRecord* r = joints_.Get(joint.slot_);
    return r != nullptr && r->joint == joint.Id() ? r : nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::EnableBody(PhysicsBody& rigidbody) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (BodyRecordOf(rigidbody) != nullptr) return;
    const uint32_t slot = bodies_.Allocate();
    BodyRecord& r = *bodies_.Get(slot);
    r.rigidbody = rigidbody.Id();
    const Transform& t = rigidbody.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    b2BodyDef def;
    def.type = ToB2(rigidbody.type_);
    def.position.Set(position.x, position.y);
    def.angle = AngleOf(rotation);
    def.linearVelocity = ToB2(rigidbody.velocity_);
    def.angularVelocity = rigidbody.angularVelocity_ * math::kDegToRad;
    def.linearDamping = rigidbody.drag_;
    def.angularDamping = rigidbody.angularDrag_;
    def.gravityScale = rigidbody.gravityScale_;
    def.fixedRotation = rigidbody.FreezeRotation();
    def.enabled = rigidbody.simulated_;
    def.userData.pointer = Pack(slot, r.generation);
    r.body = world_.CreateBody(&def);
    r.syncedPosition = position;
    r.syncedRotation = rotation;
    r.writtenPosition = def.position;
    r.writtenAngle = def.angle;
    r.freeze = static_cast<uint8_t>(static_cast<uint8_t>(rigidbody.constraints_) & 3u);
    rigidbody.slot_ = slot;
    rigidbody.velocity_ = {};
    rigidbody.angularVelocity_ = 0.0f;
    ApplyMass(slot);

    // Shapes below that now belong to this body move over (their own static body or a parent's).
    for (Shape* c : rigidbody.Owner().GetComponentsInChildren<Shape>()) {
        const ShapeRecord* cr = ShapeRecordOf(*c);
        if (cr == nullptr || cr->host == slot) continue;
        if (NearestBodySlot(*c) == slot) Rehost(c->slot_, slot, *c);
    }
    RealizeWaitingJoints();
}

void PhysicsWorld::DisableBody(PhysicsBody& rigidbody) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (BodyRecordOf(rigidbody) != nullptr) RemoveBody(rigidbody.slot_, &rigidbody);
}

void PhysicsWorld::RemoveBody(uint32_t slot, PhysicsBody* rigidbody) {
    for (uint32_t i = 0; i < joints_.Size(); ++i) {
        JointRecord* j = joints_.Get(i);
        if (j != nullptr && j->joint2d != nullptr && (j->bodyA == slot || j->bodyB == slot)) Unrealize(*j);
    }
    BodyRecord& r = *bodies_.Get(slot);
    const std::vector<uint32_t> hosted = std::move(r.colliders);
    r.colliders.clear();
    for (uint32_t cs : hosted) {
        if (ShapeRecord* c = colliders_.Get(cs)) {
            DestroyFixtures(*c);
            c->host = kNoSlot;
        }
    }
    world_.DestroyBody(r.body);
    bodies_.Release(slot);
    if (rigidbody != nullptr) {
        rigidbody->slot_ = kNoSlot;
        rigidbody->velocity_ = {};
        rigidbody->angularVelocity_ = 0.0f;
    }
    // Shapes that stay in the world find their next host (a parent's body or their own static one);
    // those about to leave (their object is going inactive or being destroyed) wait for their own hook.
    for (uint32_t cs : hosted) {
        ShapeRecord* c = colliders_.Get(cs);
        if (c == nullptr || c->host != kNoSlot) continue;
        Shape* collider = Resolve<Shape>(c->collider);
        if (collider != nullptr && collider->IsActiveAndEnabled()) AttachAndBuild(cs, *collider);
    }
}

void PhysicsWorld::ApplyBodySettings(PhysicsBody& rigidbody) {
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return;
    b2Body& b = *r->body;
    const b2BodyType type = ToB2(rigidbody.type_);
    if (b.GetType() != type) b.SetType(type);
    b.SetGravityScale(rigidbody.gravityScale_);
    b.SetLinearDamping(rigidbody.drag_);
    b.SetAngularDamping(rigidbody.angularDrag_);
    if (b.IsFixedRotation() != rigidbody.FreezeRotation()) b.SetFixedRotation(rigidbody.FreezeRotation());
    r->freeze = static_cast<uint8_t>(static_cast<uint8_t>(rigidbody.constraints_) & 3u);
    if (b.IsEnabled() != rigidbody.simulated_) b.SetEnabled(rigidbody.simulated_);
    ApplyMass(rigidbody.slot_);
    // Re-fetch: ApplyMass does not allocate, but keep the pattern uniform.
    WakeBody(*bodies_.Get(rigidbody.slot_));
}

void PhysicsWorld::BodyMaterialChanged(const PhysicsBody& rigidbody) {
    const BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return;
    for (uint32_t cs : r->colliders) {
        ShapeRecord& c = *colliders_.Get(cs);
        if (const Shape* collider = Resolve<Shape>(c.collider)) ApplyMaterial(c, *collider);
    }
}

b2Body* PhysicsWorld::BodyOf(const PhysicsBody& rigidbody, bool syncPose) {
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return nullptr;
    if (syncPose) SyncBodyFromTransform(*r, rigidbody.GetTransform());
    return r->body;
}

void PhysicsWorld::Teleport(PhysicsBody& rigidbody, const b2Vec2* position, const float* angle) {
    Transform& t = rigidbody.GetTransform();
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r != nullptr) SyncBodyFromTransform(*r, t);
    if (position != nullptr) {
        const Vector3 current = t.Position();
        t.SetPosition({position->x, position->y, current.z});
    }
    if (angle != nullptr) t.SetRotation(RotationWithZ(t.Rotation(), *angle));
    if (r == nullptr) return;
    const b2Vec2 p = position != nullptr ? *position : r->body->GetPosition();
    const float a = angle != nullptr ? *angle : r->body->GetAngle();
    r->body->SetTransform(p, a);
    r->writtenPosition = p;
    r->writtenAngle = a;
    r->syncedPosition = t.Position();
    r->syncedRotation = t.Rotation();
    WakeBody(*r);
}

void PhysicsWorld::QueueMove(PhysicsBody& rigidbody, const b2Vec2* position, const float* angle) {
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return;
    if (position != nullptr) {
        r->moveQueued = true;
        r->moveTarget = *position;
    }
    if (angle != nullptr) {
        r->turnQueued = true;
        r->turnTarget = *angle;
    }
}

void PhysicsWorld::SyncBodyFromTransform(BodyRecord& r, const Transform& t) {
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    const bool moved = !(p == r.syncedPosition);
    const bool turned = !(q == r.syncedRotation);
    if (!moved && !turned) return;
    r.syncedPosition = p;
    r.syncedRotation = q;
    b2Vec2 position = r.body->GetPosition();
    float angle = r.body->GetAngle();
    if (moved) position.Set(p.x, p.y);
    if (turned) angle = AngleOf(q);
    if (position == r.body->GetPosition() && angle == r.body->GetAngle()) return;
    r.body->SetTransform(position, angle);
    r.writtenPosition = position;
    r.writtenAngle = angle;
    WakeBody(r);
}

void PhysicsWorld::WakeBody(BodyRecord& r) {
    if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
}

void PhysicsWorld::ApplyMass(uint32_t bodySlot) {
    BodyRecord* r = bodies_.Get(bodySlot);
    if (r == nullptr || r->rigidbody.IsNull() || r->body->GetType() != b2_dynamicBody) return;
    const PhysicsBody* rigidbody = Resolve<PhysicsBody>(r->rigidbody);
    if (rigidbody == nullptr) return;
    b2Body& b = *r->body;
    b.ResetMassData();
    if (rigidbody->useAutoMass_) return;
    // A set mass keeps the shapes' centre of mass and scales their inertia to match.
    b2MassData data;
    b.GetMassData(&data);
    const float computed = data.mass;
    float inertia = data.I - computed * b2Dot(data.center, data.center);
    inertia = computed > 0.0f && inertia > 0.0f ? inertia * (rigidbody->mass_ / computed) : 0.0f;
    data.mass = rigidbody->mass_;
    data.I = inertia + data.mass * b2Dot(data.center, data.center);
    if (inertia <= 0.0f) data.I = 0.0f;
    b.SetMassData(&data);
}

void PhysicsWorld::PrepareBodies(float dt) {
    for (uint32_t slot = 0; slot < bodies_.Size(); ++slot) {
        BodyRecord* r = bodies_.Get(slot);
        if (r == nullptr || r->rigidbody.IsNull() || !r->body->IsEnabled()) continue;
        b2Body& b = *r->body;
        if (b.GetType() == b2_staticBody) continue;
        if (r->freeze != 0) {
            r->heldPosition = b.GetPosition();
            b2Vec2 v = b.GetLinearVelocity();
            if ((r->freeze & 1u) != 0) v.x = 0.0f;
            if ((r->freeze & 2u) != 0) v.y = 0.0f;
            b.SetLinearVelocity(v);
        }
        if (r->moveQueued || r->turnQueued) {
            r->savedVelocity = b.GetLinearVelocity();
            r->savedAngularVelocity = b.GetAngularVelocity();
            if (r->moveQueued) b.SetLinearVelocity((1.0f / dt) * (r->moveTarget - b.GetPosition()));
            if (r->turnQueued) b.SetAngularVelocity((r->turnTarget - b.GetAngle()) / dt);
            b.SetAwake(true);
        }
    }
}

void PhysicsWorld::FinishBodies() {
    for (uint32_t slot = 0; slot < bodies_.Size(); ++slot) {
        BodyRecord* r = bodies_.Get(slot);
        if (r == nullptr || r->rigidbody.IsNull()) continue;
        b2Body& b = *r->body;
        if (r->moveQueued || r->turnQueued) {
            if (r->moveQueued) b.SetLinearVelocity(r->savedVelocity);
            if (r->turnQueued) b.SetAngularVelocity(r->savedAngularVelocity);
            r->moveQueued = false;
            r->turnQueued = false;
        }
        if (r->freeze != 0 && b.IsEnabled() && b.GetType() != b2_staticBody) {
            b2Vec2 p = b.GetPosition();
            b2Vec2 v = b.GetLinearVelocity();
            if ((r->freeze & 1u) != 0) {
                p.x = r->heldPosition.x;
                v.x = 0.0f;
            }
            if ((r->freeze & 2u) != 0) {
                p.y = r->heldPosition.y;
                v.y = 0.0f;
            }
            if (!(p == b.GetPosition())) b.SetTransform(p, b.GetAngle());
            b.SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::WriteTransforms() {
    // Parents before children: writing a parent moves its children's transforms.
    writeScratch_.clear();
    bool mixedDepths = false;
    for (uint32_t slot = 0; slot < bodies_.Size(); ++slot) {
        const BodyRecord* r = bodies_.Get(slot);
        if (r == nullptr || r->rigidbody.IsNull() || r->body->GetType() == b2_staticBody) continue;
        if (r->body->GetPosition() == r->writtenPosition && r->body->GetAngle() == r->writtenAngle) continue;
        const PhysicsBody* rigidbody = Resolve<PhysicsBody>(r->rigidbody);
        if (rigidbody == nullptr) continue;
        int depth = 0;
        for (const Transform* t = rigidbody->GetTransform().Parent(); t != nullptr; t = t->Parent()) ++depth;
        if (!writeScratch_.empty() && writeScratch_.front().second != depth) mixedDepths = true;
        writeScratch_.emplace_back(slot, depth);
    }
    if (mixedDepths) {
        std::stable_sort(writeScratch_.begin(), writeScratch_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    for (const auto& [slot, depth] : writeScratch_) {
        BodyRecord& r = *bodies_.Get(slot);
        Transform& t = Resolve<PhysicsBody>(r.rigidbody)->GetTransform();
        const b2Vec2 p = r.body->GetPosition();
        const float a = r.body->GetAngle();
        if (!(p == r.writtenPosition)) {
            const Vector3 current = t.Position();
            t.SetPosition({p.x, p.y, current.z});
        }
        if (a != r.writtenAngle) t.SetRotation(RotationWithZ(t.Rotation(), a));
        r.writtenPosition = p;
        r.writtenAngle = a;
        r.syncedPosition = t.Position();
        r.syncedRotation = t.Rotation();
    }
}

uint32_t PhysicsWorld::NearestBodySlot(const Shape& collider) {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        PhysicsBody* rigidbody = t->Owner().GetComponent<PhysicsBody>();
        if (rigidbody == nullptr || !rigidbody->IsActiveAndEnabled()) continue;
        // During an activation a shape can come before its body's own enable hook; make the body now.
        if (BodyRecordOf(*rigidbody) == nullptr) EnableBody(*rigidbody);
        return rigidbody->slot_;
    }
    return kNoSlot;
}

uint32_t PhysicsWorld::CreateImplicitBody(const Shape& collider) {
    const uint32_t slot = bodies_.Allocate();
    BodyRecord& r = *bodies_.Get(slot);
    r.collider = collider.Id();
    const Transform& t = collider.GetTransform();
    r.syncedPosition = t.Position();
    r.syncedRotation = t.Rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(r.syncedPosition.x, r.syncedPosition.y);
    def.angle = AngleOf(r.syncedRotation);
    def.userData.pointer = Pack(slot, r.generation);
    r.body = world_.CreateBody(&def);
    r.writtenPosition = def.position;
    r.writtenAngle = def.angle;
    return slot;
}

// ---------------------------------------------------------------- shapes

void PhysicsWorld::EnableShape(Shape& collider) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (ShapeRecordOf(collider) != nullptr) return;
    const uint32_t slot = colliders_.Allocate();
    ShapeRecord& r = *colliders_.Get(slot);
    r.collider = collider.Id();
    r.sequence = collider.sequence_;
    collider.slot_ = slot;
    AttachAndBuild(slot, collider);
}

void PhysicsWorld::DisableShape(Shape& collider) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (ShapeRecordOf(collider) != nullptr) RemoveShape(collider.slot_, &collider);
}

void PhysicsWorld::ForgetShape(const Shape& collider) {
    if (ignoredPairs_.empty()) return;
    const uint64_t s = collider.sequence_;
    std::erase_if(ignoredPairs_, [s](const PairKey& k) { return k.first == s || k.second == s; });
}

void PhysicsWorld::RemoveShape(uint32_t slot, Shape* collider) {
    ShapeRecord& r = *colliders_.Get(slot);
    DestroyFixtures(r);
    Detach(slot);
    colliders_.Release(slot);
    if (collider != nullptr) collider->slot_ = kNoSlot;
}

void PhysicsWorld::AttachAndBuild(uint32_t colliderSlot, Shape& collider) {
    uint32_t host = NearestBodySlot(collider);
    // Making that body may already have adopted this shape.
    if (colliders_.Get(colliderSlot)->host != kNoSlot) return;
    if (host == kNoSlot) host = CreateImplicitBody(collider);
    Attach(colliderSlot, host, collider);
    BuildFixtures(colliderSlot, collider);
}

void PhysicsWorld::Attach(uint32_t colliderSlot, uint32_t bodySlot, const Shape& collider) {
    ShapeRecord& c = *colliders_.Get(colliderSlot);
    BodyRecord& h = *bodies_.Get(bodySlot);
    c.host = bodySlot;
    h.colliders.push_back(colliderSlot);
    const PhysicsBody* rigidbody = h.rigidbody.IsNull() ? nullptr : Resolve<PhysicsBody>(h.rigidbody);
    c.onHostObject = rigidbody == nullptr || &rigidbody->Owner() == &collider.Owner();
}

void PhysicsWorld::Detach(uint32_t colliderSlot) {
    ShapeRecord& c = *colliders_.Get(colliderSlot);
    if (c.host == kNoSlot) return;
    const uint32_t hostSlot = c.host;
    c.host = kNoSlot;
    BodyRecord& h = *bodies_.Get(hostSlot);
    std::erase(h.colliders, colliderSlot);
    if (h.rigidbody.IsNull()) {
        world_.DestroyBody(h.body);
        bodies_.Release(hostSlot);
    } else {
        ApplyMass(hostSlot);
        WakeBody(h);
    }
}

void PhysicsWorld::Rehost(uint32_t colliderSlot, uint32_t bodySlot, Shape& collider) {
    DestroyFixtures(*colliders_.Get(colliderSlot));
    Detach(colliderSlot);
    Attach(colliderSlot, bodySlot, collider);
    BuildFixtures(colliderSlot, collider);
}

void PhysicsWorld::DestroyFixtures(ShapeRecord& r) {
    if (r.fixtures.empty()) return;
    b2Body* host = bodies_.Get(r.host)->body;
    // Box2D reports the end of each touching contact from here (into the contact buffer).
    for (b2Fixture* f : r.fixtures) host->DestroyFixture(f);
    r.fixtures.clear();
}

void PhysicsWorld::CollectShapes(ShapeRecord& r, const Shape& collider, std::vector<ShapeDesc>& out) {
    out.clear();
    ShapeCollector collector(collider.GetTransform(), *bodies_.Get(r.host)->body, out);
    collider.BuildShape(collector);
    if (collector.Rejected() && !r.warned) {
        r.warned = true;
        Log::Error(Concat({"Shape \"", collider.Owner().Name(),
                           "\": a polygon needs 3 to 8 points enclosing an area; that shape is left out"}),
                   const_cast<Shape*>(&collider));
    }
}

void PhysicsWorld::RememberShapeKey(ShapeRecord& r, const Shape& collider) {
    const Transform& t = collider.GetTransform();
    r.scale = t.LossyScale();
    if (r.onHostObject) return;
    const Transform& host = Resolve<PhysicsBody>(bodies_.Get(r.host)->rigidbody)->GetTransform();
    r.relativePosition = host.InverseTransformPoint(t.Position());
    r.relativeRotation = Quaternion::Inverse(host.Rotation()) * t.Rotation();
}

void PhysicsWorld::BuildFixtures(uint32_t colliderSlot, Shape& collider) {
    ShapeRecord& r = *colliders_.Get(colliderSlot);
    BodyRecord& h = *bodies_.Get(r.host);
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
        def.userData.pointer = Pack(colliderSlot, r.generation);
        r.fixtures.push_back(h.body->CreateFixture(&def));
    }
    RememberShapeKey(r, collider);
    ApplyMass(r.host);
    WakeBody(h);
}

void PhysicsWorld::UpdateShapes(uint32_t colliderSlot, Shape& collider) {
    ShapeRecord& r = *colliders_.Get(colliderSlot);
    BodyRecord& h = *bodies_.Get(r.host);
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

void PhysicsWorld::EffectiveMaterial(const Shape& collider, float& friction, float& bounciness,
                                     ObjectId& id, uint32_t& version) const {
    const SurfaceMaterial* material = collider.material_.Get();
    if (material == nullptr) {
        if (const PhysicsBody* rigidbody = AttachedBody(collider)) material = rigidbody->material_.Get();
    }
    if (material == nullptr) {
        friction = SurfaceMaterial::kDefaultFriction;
        bounciness = SurfaceMaterial::kDefaultBounciness;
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
    for (b2ContactEdge* e = bodies_.Get(r.host)->body->GetContactList(); e != nullptr; e = e->next) {
        const b2Fixture* a = e->contact->GetFixtureA();
        const b2Fixture* b = e->contact->GetFixtureB();
        if (ShapeRecordOf(a) == &r || ShapeRecordOf(b) == &r) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

void PhysicsWorld::ShapeEdited(Shape& collider, ShapeEdit change) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    ShapeRecord* r = ShapeRecordOf(collider);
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
            ApplyMass(r->host);
            break;
        case ShapeEdit::Material:
            ApplyMaterial(*r, collider);
            break;
    }
}

void PhysicsWorld::RefreshShape(uint32_t colliderSlot, Shape& collider) {
    ShapeRecord* r = colliders_.Get(colliderSlot);
    if (r->host == kNoSlot) {
        if (collider.IsActiveAndEnabled()) AttachAndBuild(colliderSlot, collider);
        return;
    }
    const Transform& t = collider.GetTransform();
    BodyRecord& h = *bodies_.Get(r->host);
    const PhysicsBody* hostBody = h.rigidbody.IsNull() ? nullptr : Resolve<PhysicsBody>(h.rigidbody);
    SyncBodyFromTransform(h, hostBody != nullptr ? hostBody->GetTransform() : t);
    if (h.rigidbody.IsNull()) {
        // Re-parented under a body: it joins that body.
        if (t.Parent() != nullptr) {
            const uint32_t nearest = NearestBodySlot(collider);
            r = colliders_.Get(colliderSlot);
            if (nearest != kNoSlot && nearest != r->host) {
                Rehost(colliderSlot, nearest, collider);
                return;
            }
        }
    } else if (!r->onHostObject) {
        const uint32_t nearest = NearestBodySlot(collider);
        r = colliders_.Get(colliderSlot);
        if (nearest != r->host) {
            if (nearest == kNoSlot) {
                DestroyFixtures(*r);
                Detach(colliderSlot);
                AttachAndBuild(colliderSlot, collider);
            } else {
                Rehost(colliderSlot, nearest, collider);
            }
            return;
        }
        const Transform& host = Resolve<PhysicsBody>(bodies_.Get(r->host)->rigidbody)->GetTransform();
        if (!(host.InverseTransformPoint(t.Position()) == r->relativePosition) ||
            !(Quaternion::Inverse(host.Rotation()) * t.Rotation() == r->relativeRotation)) {
            UpdateShapes(colliderSlot, collider);
            r = colliders_.Get(colliderSlot);
        }
    }
    if (!(t.LossyScale() == r->scale)) {
        UpdateShapes(colliderSlot, collider);
        r = colliders_.Get(colliderSlot);
    }
    if (collider.Owner().Layer() != r->layer) {
        r->layer = collider.Owner().Layer();
        for (b2Fixture* f : r->fixtures) f->Refilter();
    }
    float friction = 0.0f;
    float bounciness = 0.0f;
    ObjectId material;
    uint32_t version = 0;
    EffectiveMaterial(collider, friction, bounciness, material, version);
    if (!(material == r->material) || version != r->materialVersion) ApplyMaterial(*r, collider);
}

PhysicsBody* PhysicsWorld::AttachedBody(const Shape& collider) const {
    const ShapeRecord* r = ShapeRecordOf(collider);
    if (r == nullptr || r->host == kNoSlot) return nullptr;
    const BodyRecord* h = bodies_.Get(r->host);
    return h->rigidbody.IsNull() ? nullptr : Resolve<PhysicsBody>(h->rigidbody);
}

bool PhysicsWorld::InWorld(const Shape& collider) const {
    const ShapeRecord* r = ShapeRecordOf(collider);
    return r != nullptr && !r->fixtures.empty();
}

void PhysicsWorld::SyncAll() {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    for (uint32_t slot = 0; slot < bodies_.Size(); ++slot) {
        BodyRecord* r = bodies_.Get(slot);
        if (r == nullptr || r->rigidbody.IsNull()) continue;
        if (const PhysicsBody* rigidbody = Resolve<PhysicsBody>(r->rigidbody)) {
            SyncBodyFromTransform(*r, rigidbody->GetTransform());
        } else {
            RemoveBody(slot, nullptr);  // its component vanished without its hooks
        }
    }
    for (uint32_t slot = 0; slot < colliders_.Size(); ++slot) {
        ShapeRecord* r = colliders_.Get(slot);
        if (r == nullptr) continue;
        if (Shape* collider = Resolve<Shape>(r->collider)) {
            RefreshShape(slot, *collider);
        } else {
            RemoveShape(slot, nullptr);
        }
    }
    for (uint32_t slot = 0; slot < joints_.Size(); ++slot) {
        JointRecord* r = joints_.Get(slot);
        if (r == nullptr || Resolve<Joint>(r->joint) != nullptr) continue;
        Unrealize(*r);
        joints_.Release(slot);
    }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::EnableJoint(Joint& joint) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (JointRecordOf(joint) != nullptr) return;
    const uint32_t slot = joints_.Allocate();
    joints_.Get(slot)->joint = joint.Id();
    joint.slot_ = slot;
    TryRealize(slot);
}

void PhysicsWorld::DisableJoint(Joint& joint) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    JointRecord* r = JointRecordOf(joint);
    if (r == nullptr) return;
    Unrealize(*r);
    joints_.Release(joint.slot_);
    joint.slot_ = kNoSlot;
}

void PhysicsWorld::RemakeJoint(Joint& joint) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    JointRecord* r = JointRecordOf(joint);
    if (r == nullptr) return;
    Unrealize(*r);
    TryRealize(joint.slot_);
}

b2Joint* PhysicsWorld::JointOf(const Joint& joint) const {
    const JointRecord* r = JointRecordOf(joint);
    return r != nullptr ? r->joint2d : nullptr;
}

void PhysicsWorld::Unrealize(JointRecord& r) {
    if (r.joint2d != nullptr) world_.DestroyJoint(r.joint2d);
    r.joint2d = nullptr;
    r.bodyA = kNoSlot;
    r.bodyB = kNoSlot;
}

void PhysicsWorld::RealizeWaitingJoints() {
    for (uint32_t slot = 0; slot < joints_.Size(); ++slot) {
        const JointRecord* r = joints_.Get(slot);
        if (r != nullptr && r->joint2d == nullptr) TryRealize(slot);
    }
}

void PhysicsWorld::TryRealize(uint32_t jointSlot) {
    JointRecord& r = *joints_.Get(jointSlot);
    if (r.joint2d != nullptr) return;
    Joint* joint = Resolve<Joint>(r.joint);
    if (joint == nullptr || joint->broken_ || !joint->IsActiveAndEnabled()) return;
    PhysicsBody* own = joint->GetComponent<PhysicsBody>();
    if (own == nullptr) {
        if (!r.warned) {
            r.warned = true;
            Log::Error(
                Concat({"Joint on \"", joint->Owner().Name(), "\" needs a PhysicsBody on the same object"}),
                joint);
        }
        return;
    }
    BodyRecord* a = BodyRecordOf(*own);
    if (a == nullptr) return;  // waits for its body
    const uint32_t bodyA = own->slot_;
    uint32_t bodyB = kNoSlot;
    b2Body* connected = anchorBody_;
    PhysicsBody* other = nullptr;
    if (!joint->connected_.IsNull()) {
        other = joint->connected_.Get();
        if (other == nullptr) return;  // the connected body was destroyed: inert
        BodyRecord* b = BodyRecordOf(*other);
        if (b == nullptr) return;  // waits for the connected body
        if (b == a) {
            if (!r.warned) {
                r.warned = true;
                Log::Error(
                    Concat({"Joint on \"", joint->Owner().Name(), "\" is connected to its own body"}),
                    joint);
            }
            return;
        }
        SyncBodyFromTransform(*b, other->GetTransform());
        bodyB = other->slot_;
        connected = b->body;
    }
    a = bodies_.Get(bodyA);
    SyncBodyFromTransform(*a, own->GetTransform());
    b2Body* self = a->body;

    const Vector3 anchorWorld3 =
        joint->GetTransform().TransformPoint(Vector3(joint->anchor_.x, joint->anchor_.y, 0.0f));
    const b2Vec2 anchorWorld(anchorWorld3.x, anchorWorld3.y);
    b2Vec2 connectedWorld;
    if (joint->autoConfigureConnectedAnchor_) {
        connectedWorld = anchorWorld;
        joint->connectedAnchor_ = other != nullptr
                                      ? other->GetTransform().InverseTransformPoint(anchorWorld3).XY()
                                      : Vector2(anchorWorld.x, anchorWorld.y);
    } else if (other != nullptr) {
        const Vector2 c = joint->connectedAnchor_;
        const Vector3 w = other->GetTransform().TransformPoint(Vector3(c.x, c.y, 0.0f));
        connectedWorld.Set(w.x, w.y);
    } else {
        connectedWorld = ToB2(joint->connectedAnchor_);
    }

    JointDesc desc;
    joint->Describe(desc);
    b2Joint* made = nullptr;
    const uintptr_t userData = Pack(jointSlot, r.generation);
    // The part every kind shares.
    const auto common = [&](auto& def) {
        def.bodyA = self;
        def.bodyB = connected;
        def.localAnchorA = self->GetLocalPoint(anchorWorld);
        def.localAnchorB = connected->GetLocalPoint(connectedWorld);
        def.collideConnected = joint->enableCollision_;
        def.userData.pointer = userData;
    };
    switch (desc.kind) {
        case JointDesc::Kind::Hinge: {
            b2RevoluteJointDef def;
            common(def);
            def.referenceAngle = connected->GetAngle() - self->GetAngle();
            def.enableLimit = desc.useLimits;
            def.lowerAngle = desc.lowerDegrees * math::kDegToRad;
            def.upperAngle = desc.upperDegrees * math::kDegToRad;
            def.enableMotor = desc.useMotor;
            def.motorSpeed = desc.motorSpeedDegrees * math::kDegToRad;
            def.maxMotorTorque = desc.maxMotorTorque;
            made = world_.CreateJoint(&def);
            break;
        }
        case JointDesc::Kind::Distance: {
            b2DistanceJointDef def;
            common(def);
            float length = desc.distance;
            if (length < 0.0f) {
                length = b2Distance(anchorWorld, connectedWorld);
                static_cast<DistanceJoint*>(joint)->distance_ = length;
            }
            length = std::max(length, b2_linearSlop);
            def.length = length;
            def.minLength = desc.maxDistanceOnly ? b2_linearSlop : length;
            def.maxLength = length;
            made = world_.CreateJoint(&def);
            break;
        }
        case JointDesc::Kind::Fixed: {
            b2WeldJointDef def;
            common(def);
            def.referenceAngle = connected->GetAngle() - self->GetAngle();
            if (desc.frequency > 0.0f)
                b2AngularStiffness(def.stiffness, def.damping, desc.frequency, desc.dampingRatio, self,
                                   connected);
            made = world_.CreateJoint(&def);
            break;
        }
    }
    JointRecord& rr = *joints_.Get(jointSlot);
    rr.joint2d = made;
    rr.bodyA = bodyA;
    rr.bodyB = bodyB;
}

void PhysicsWorld::CheckJointBreaks(float invDt) {
    for (uint32_t slot = 0; slot < joints_.Size(); ++slot) {
        JointRecord* r = joints_.Get(slot);
        if (r == nullptr || r->joint2d == nullptr) continue;
        Joint* joint = Resolve<Joint>(r->joint);
        if (joint == nullptr) continue;
        if (std::isinf(joint->breakForce_) && std::isinf(joint->breakTorque_)) continue;
        const float force = r->joint2d->GetReactionForce(invDt).Length();
        const float torque = std::fabs(r->joint2d->GetReactionTorque(invDt));
        if (force <= joint->breakForce_ && torque <= joint->breakTorque_) continue;
        Unrealize(*r);
        joint->broken_ = true;
        brokenJoints_.push_back(joint->Id());
    }
}

// ---------------------------------------------------------------- settings

Vector2 PhysicsWorld::Gravity() const {
    return FromB2(world_.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    world_.SetGravity(ToB2(gravity));
    // Sleeping bodies would otherwise ignore the new gravity until something touched them.
    for (uint32_t slot = 0; slot < bodies_.Size(); ++slot)
        if (BodyRecord* r = bodies_.Get(slot)) WakeBody(*r);
}

void PhysicsWorld::SetLayerMask(int layer, unsigned mask) {
    for (int other = 0; other < 32; ++other) {
        const unsigned bitOther = 1u << static_cast<unsigned>(other);
        const unsigned bitLayer = 1u << static_cast<unsigned>(layer);
        const bool collide = (mask & bitOther) != 0;
        auto& row = layerMasks_[static_cast<size_t>(layer)];
        auto& column = layerMasks_[static_cast<size_t>(other)];
        row = collide ? (row | bitOther) : (row & ~bitOther);
        column = collide ? (column | bitLayer) : (column & ~bitLayer);
    }
    for (uint32_t slot = 0; slot < colliders_.Size(); ++slot)
        if (ShapeRecord* r = colliders_.Get(slot))
            for (b2Fixture* f : r->fixtures) f->Refilter();
}

void PhysicsWorld::SetIgnoreCollision(const Shape& a, const Shape& b, bool ignore) {
    const PairKey key = std::minmax(a.sequence_, b.sequence_);
    if (ignore) {
        ignoredPairs_.insert(key);
    } else {
        ignoredPairs_.erase(key);
    }
    for (const Shape* c : {&a, &b})
        if (ShapeRecord* r = ShapeRecordOf(*c))
            for (b2Fixture* f : r->fixtures) f->Refilter();
}

bool PhysicsWorld::IgnoresCollision(const Shape& a, const Shape& b) const {
    return ignoredPairs_.contains(std::minmax(a.sequence_, b.sequence_));
}

// ---------------------------------------------------------------- frame slots

void PhysicsWorld::OnFixedStepPhysics() {
    const float dt = Time::FixedDelta();
    if (!(dt > 0.0f)) return;
    SyncAll();
    PrepareBodies(dt);
    world_.Step(dt, velocityIterations, positionIterations);
    FinishBodies();
    CheckJointBreaks(1.0f / dt);
    WriteTransforms();
}

void PhysicsWorld::OnFixedStepContacts() {
    if (!(raw_.empty() && pairs_.empty())) {
        batch_.clear();
        batch_.swap(raw_);
        ++batchNumber_;
        events_.clear();
        pointsLow_.clear();
        pointsHigh_.clear();
        endedPairs_.clear();
        for (const RawContact& raw : batch_) ApplyRaw(raw);
        CollectStays();
        // Hooks below may change the world; the listener then fills raw_, never this batch.
        for (const ContactEvent& event : events_) Dispatch(event);
        for (const PairKey& key : endedPairs_) {
            auto it = pairs_.find(key);
            if (it != pairs_.end() && it->second.contacts.empty()) pairs_.erase(it);
        }
    }
    DeliverJointBreaks();
}

}  // namespace engine::detail
