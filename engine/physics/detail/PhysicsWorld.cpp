// The physics world: its Box2D listeners, the instance, record lookups, settings and the frame slots.
// Bodies, shapes and joints are built in PhysicsBodies.cpp, PhysicsShapes.cpp and PhysicsJoints.cpp.
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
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

// ---------------------------------------------------------------- listeners

class PhysicsWorld::Listener final : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    // Box2D locks its world while stepping and forbids creating or destroying bodies and fixtures
    // then, so a hook must not be called from here.
    void BeginContact(b2Contact* contact) override { world_.RecordContact(contact, true); }
    void EndContact(b2Contact* contact) override { world_.RecordContact(contact, false); }

private:
    PhysicsWorld& world_;
};

class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& world) : world_(world) {}
    // Overriding this replaces Box2D's own category, mask and group test, so filter data on a
    // fixture has no say.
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
        // Searches the slots by pointer and clears only joint2d; the record itself remains for its
        // Joint.
        for (uint32_t i = 0; i < world_.joints_.IndexLimit(); ++i)
            if (JointRecord* r = world_.joints_.FindAt(i); r != nullptr && r->joint2d == joint)
                r->joint2d = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        // Keeps later walks over r->fixtures, such as those that call Refilter, away from a freed
        // fixture.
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
    // Box2D stores these three as plain pointers and does not own them, so they must stay alive
    // for as long as world_ may call them.
    world_.SetContactListener(listener_.get());
    world_.SetContactFilter(filter_.get());
    world_.SetDestructionListener(goodbye_.get());
    b2BodyDef anchor;
    anchor.type = b2_staticBody;
    anchorBody_ = world_.CreateBody(&anchor);
}

// Defined here because the unique_ptr members need the complete Listener, Filter and Goodbye types
// to delete them.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Instance().GetSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    // Tests for the engine before asking for its instance, so callers can use this when there may
    // be none, and must handle null.
    return Engine::Exists() ? Engine::Instance().FindSystem<PhysicsWorld>() : nullptr;
}

uint64_t PhysicsWorld::NextShapeSequence() {
    // Shared by all worlds in the process and never reset, so no number is handed out twice. Pair
    // keys and delivery order rest on that.
    static uint64_t next = 1;
    return next++;
}

// ---------------------------------------------------------------- record lookup

BodyRecord* PhysicsWorld::BodyRecordOf(const PhysicsBody& rigidbody) {
    BodyRecord* r = bodies_.FindAt(rigidbody.slot_);
    // A slot can be reused: if this body gave up slot 4 and another took it, FindAt(4) returns the
    // other's record, and the id comparison turns that into null.
    return r != nullptr && r->rigidbody == rigidbody.Id() ? r : nullptr;
}

const BodyRecord* PhysicsWorld::BodyRecordOf(const PhysicsBody& rigidbody) const {
    const BodyRecord* r = bodies_.FindAt(rigidbody.slot_);
    return r != nullptr && r->rigidbody == rigidbody.Id() ? r : nullptr;
}

ShapeRecord* PhysicsWorld::ShapeRecordOf(const Shape& collider) {
    ShapeRecord* r = colliders_.FindAt(collider.slot_);
    return r != nullptr && r->collider == collider.Id() ? r : nullptr;
}

const ShapeRecord* PhysicsWorld::ShapeRecordOf(const Shape& collider) const {
    const ShapeRecord* r = colliders_.FindAt(collider.slot_);
    return r != nullptr && r->collider == collider.Id() ? r : nullptr;
}

ShapeRecord* PhysicsWorld::ShapeRecordOf(const b2Fixture* fixture) {
    // b2Fixture offers its user data through a non-const accessor only; reading it changes nothing.
    const uintptr_t data = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    // The low half is the slot, the high half the generation: 0x0000000200000005 asks for slot 5,
    // generation 2. A record that replaced it in slot 5 is not returned.
    return colliders_.Find({static_cast<uint32_t>(data & 0xFFFFFFFFu), static_cast<uint32_t>(data >> 32)});
}

uintptr_t PhysicsWorld::IncarnationOf(const Shape& collider) const {
    const ShapeRecord* r = ShapeRecordOf(collider);
    // Has to give the same value as the fixture's user data, since events compare the two. 0
    // stands for a shape without a record.
    return r != nullptr ? Pack(collider.slot_, colliders_.KeyAt(collider.slot_).generation) : 0;
}

JointRecord* PhysicsWorld::JointRecordOf(const Joint& joint) {
    JointRecord* r = joints_.FindAt(joint.slot_);
    return r != nullptr && r->joint == joint.Id() ? r : nullptr;
}

const JointRecord* PhysicsWorld::JointRecordOf(const Joint& joint) const {
    const JointRecord* r = joints_.FindAt(joint.slot_);
    return r != nullptr && r->joint == joint.Id() ? r : nullptr;
}

// ---------------------------------------------------------------- settings

Vector2 PhysicsWorld::Gravity() const {
    return FromB2(world_.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    world_.SetGravity(ToB2(gravity));
    // Sleeping bodies would otherwise ignore the new gravity until something touched them.
    for (uint32_t slot = 0; slot < bodies_.IndexLimit(); ++slot)
        if (BodyRecord* r = bodies_.FindAt(slot)) WakeBody(*r);
}

// Sets the whole row of `layer` and its bit in the other rows, which keeps the table symmetric.
// SetLayerMask(2, 0b1000) lets 2 meet only 3, sets bit 2 in row 3 and clears it in the rest.
// `layer` must be 0 to 31.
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
    // Contacts that exist already keep their old answer until Refilter makes Box2D ask
    // ShouldCollide again in a later step.
    for (uint32_t slot = 0; slot < colliders_.IndexLimit(); ++slot)
        if (ShapeRecord* r = colliders_.FindAt(slot))
            for (b2Fixture* f : r->fixtures) f->Refilter();
}

void PhysicsWorld::SetIgnoreCollision(const Shape& a, const Shape& b, bool ignore) {
    // Keyed by sequence rather than by record, so the choice is also stored for a shape that has
    // no record at the moment.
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
    // Written this way round so that NaN is turned away along with zero and negative steps; 1 / dt
    // is needed below.
    if (!(dt > 0.0f)) return;
    SyncAll();
    PrepareBodies(dt);
    if (timeSteps) {
        const auto start = std::chrono::steady_clock::now();
        world_.Step(dt, velocityIterations, positionIterations);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        world_.Step(dt, velocityIterations, positionIterations);
    }
    FinishBodies();
    // Box2D's joint reaction queries take the inverse step, 50 for a step of 0.02 s, to turn
    // impulses into forces.
    CheckJointBreaks(1.0f / dt);
    WriteTransforms();
}

void PhysicsWorld::OnFixedStepContacts() {
    // Known pairs alone are reason enough to go on, since a resting pair records nothing new but
    // may be due a Stay.
    if (!(raw_.empty() && pairs_.empty())) {
        batch_.clear();
        // Leaves raw_ empty for what hooks cause. The number is raised before ApplyRaw, which
        // stamps new pairs with it.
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
        // A key can occur twice if the pair ended twice in this batch, and a pair may have begun
        // again; both cases are passed over here.
        for (const PairKey& key : endedPairs_) {
            auto it = pairs_.find(key);
            if (it == pairs_.end() || !it->second.contacts.empty()) continue;
            if (it->second.listened) --listenedPairs_;
            pairs_.erase(it);
            // orderedPairs_ may still hold the address of the erased entry and must be rebuilt
            // before its next use.
            pairsChanged_ = true;
        }
    }
    // Stands outside the test above because joints can break while nothing is touching.
    DeliverJointBreaks();
}

}  // namespace engine::detail
