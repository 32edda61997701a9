// Joints of the physics world: made once both bodies exist, by one builder per kind, and broken when
// their reaction passes the break force or torque.
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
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

// What a joint builder gets: the two bodies (the connected one may be the world's anchor body), both
// anchors in world space and the component's description.
struct JointBuild {
    b2World& world;
    b2Body* self;
    b2Body* connected;
    b2Vec2 anchorWorld;
    b2Vec2 connectedWorld;
    const JointDesc& desc;
    bool collideConnected;
    uintptr_t userData;
    // Out: a distance joint's length measured at creation (desc.distance < 0), else negative.
    float measuredDistance = -1.0f;
};

// The part every kind shares.
template <class Def>
void FillCommon(const JointBuild& b, Def& def) {
    // Self is always body A and the connected body B; the reference angles in the builders depend
    // on this order.
    def.bodyA = b.self;
    def.bodyB = b.connected;
    // Anchors are converted with the bodies' present poses, so both bodies must match their
    // transforms before a builder runs. TryRealize sees to that.
    def.localAnchorA = b.self->GetLocalPoint(b.anchorWorld);
    def.localAnchorB = b.connected->GetLocalPoint(b.connectedWorld);
    def.collideConnected = b.collideConnected;
    def.userData.pointer = b.userData;
}

b2Joint* BuildHinge(JointBuild& b) {
    b2RevoluteJointDef def;
    FillCommon(b, def);
    // Makes the present pose the zero angle. With self at 10 degrees and connected at 40, the
    // reference is 30, so limits of -20 and 20 allow a relative angle from 10 to 50.
    def.referenceAngle = b.connected->GetAngle() - b.self->GetAngle();
    def.enableLimit = b.desc.useLimits;
    def.lowerAngle = b.desc.lowerDegrees * math::kDegToRad;
    def.upperAngle = b.desc.upperDegrees * math::kDegToRad;
    def.enableMotor = b.desc.useMotor;
    def.motorSpeed = b.desc.motorSpeedDegrees * math::kDegToRad;
    def.maxMotorTorque = b.desc.maxMotorTorque;
    return b.world.CreateJoint(&def);
}

b2Joint* BuildDistance(JointBuild& b) {
    b2DistanceJointDef def;
    FillCommon(b, def);
    float length = b.desc.distance;
    // A negative distance asks for the present gap between the anchors. It is handed back through
    // measuredDistance as measured, before the clamp below.
    if (length < 0.0f) {
        length = b2Distance(b.anchorWorld, b.connectedWorld);
        b.measuredDistance = length;
    }
    // Keeps the length above zero even when both anchors coincide.
    length = std::max(length, b2_linearSlop);
    def.length = length;
    // With maxDistanceOnly the joint acts like a rope: a length of 5 lets the anchors come as
    // close as the slop. Otherwise minimum and maximum are both 5.
    def.minLength = b.desc.maxDistanceOnly ? b2_linearSlop : length;
    def.maxLength = length;
    return b.world.CreateJoint(&def);
}

b2Joint* BuildFixed(JointBuild& b) {
    b2WeldJointDef def;
    FillCommon(b, def);
    def.referenceAngle = b.connected->GetAngle() - b.self->GetAngle();
    // Without a positive frequency, stiffness and damping keep their zero defaults, which makes
    // the weld rigid.
    if (b.desc.frequency > 0.0f)
        b2AngularStiffness(def.stiffness, def.damping, b.desc.frequency, b.desc.dampingRatio, b.self, b.connected);
    return b.world.CreateJoint(&def);
}

// One builder per JointDesc::Kind, in its order.
using JointBuilder = b2Joint* (*)(JointBuild&);
constexpr JointBuilder kJointBuilders[] = {BuildHinge, BuildDistance, BuildFixed};
static_assert(static_cast<size_t>(JointDesc::Kind::Hinge) == 0 && static_cast<size_t>(JointDesc::Kind::Distance) == 1 &&
              static_cast<size_t>(JointDesc::Kind::Fixed) == 2 && std::size(kJointBuilders) == 3);

}  // namespace

// ---------------------------------------------------------------- joints

void PhysicsWorld::EnableJoint(Joint& joint) {
    // Box2D does not allow joints to be created or destroyed while the world is locked in a step.
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (JointRecordOf(joint) != nullptr) return;
    const uint32_t slot = joints_.Insert({}).index;
    // The joint keeps its slot even if TryRealize cannot build it yet; RealizeWaitingJoints finds
    // it there and tries again.
    joints_.FindAt(slot)->joint = joint.Id();
    joint.slot_ = slot;
    TryRealize(slot);
}

void PhysicsWorld::DisableJoint(Joint& joint) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    JointRecord* r = JointRecordOf(joint);
    if (r == nullptr) return;
    // Must come before the slot is erased, because the record holds the pointer to the Box2D
    // joint.
    Unrealize(*r);
    joints_.EraseAt(joint.slot_);
    joint.slot_ = kNoSlot;
}

// Rebuilds the Box2D joint from the component's present settings. The slot is kept, and if the
// rebuild has to wait, the joint simply counts as waiting.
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

// Clearing the pointer is what marks the record as waiting. It is safe to repeat, as a record
// without a Box2D joint just has its fields reset.
void PhysicsWorld::Unrealize(JointRecord& r) {
    if (r.joint2d != nullptr) world_.DestroyJoint(r.joint2d);
    r.joint2d = nullptr;
    r.bodyA = kNoSlot;
    r.bodyB = kNoSlot;
}

void PhysicsWorld::RealizeWaitingJoints() {
    for (uint32_t slot = 0; slot < joints_.IndexLimit(); ++slot) {
        const JointRecord* r = joints_.FindAt(slot);
        if (r != nullptr && r->joint2d == nullptr) TryRealize(slot);
    }
}

// Builds the Box2D joint if everything it needs exists, and otherwise returns with the record
// unchanged apart from `warned`, so it can be called again at will.
void PhysicsWorld::TryRealize(uint32_t jointSlot) {
    JointRecord& r = *joints_.FindAt(jointSlot);
    if (r.joint2d != nullptr) return;
    Joint* joint = Resolve<Joint>(r.joint);
    // A broken joint lives on until DeliverJointBreaks destroys it. Without the test for broken_
    // it would be rebuilt in the meantime.
    if (joint == nullptr || joint->broken_ || !joint->IsActiveAndEnabled()) return;
    PhysicsBody* own = joint->GetComponent<PhysicsBody>();
    if (own == nullptr) {
        // Waiting joints are retried repeatedly, so the flag keeps the same error from being
        // logged on each attempt.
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
    // With no connected body set, the joint holds to the world's anchor body.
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
        // Brings the body to its transform first, since the anchors and reference angles are
        // derived from its pose.
        SyncBodyFromTransform(*b, other->GetTransform());
        bodyB = other->slot_;
        connected = b->body;
    }
    a = bodies_.FindAt(bodyA);
    SyncBodyFromTransform(*a, own->GetTransform());
    b2Body* self = a->body;

    const Vector3 anchorWorld3 =
        joint->GetTransform().TransformPoint(Vector3(joint->anchor_.x, joint->anchor_.y, 0.0f));
    const b2Vec2 anchorWorld(anchorWorld3.x, anchorWorld3.y);
    b2Vec2 connectedWorld;
    // Both anchors start at the same world point, and the result is written back to the component:
    // in the connected object's local space, or in world space if there is none.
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
    JointBuild build{world_, self, connected, anchorWorld, connectedWorld, desc, joint->enableCollision_,
                     Pack(jointSlot, joints_.KeyAt(jointSlot).generation)};
    b2Joint* made = kJointBuilders[static_cast<size_t>(desc.kind)](build);
    // The cast holds because BuildDistance alone sets measuredDistance, and it runs just for the
    // Distance kind.
    if (build.measuredDistance >= 0.0f) static_cast<DistanceJoint*>(joint)->distance_ = build.measuredDistance;
    // Found again by slot after the calls above, so the write does not depend on the earlier
    // reference.
    JointRecord& rr = *joints_.FindAt(jointSlot);
    rr.joint2d = made;
    rr.bodyA = bodyA;
    rr.bodyB = bodyB;
}

// Needs the inverse of the step just solved, because Box2D stores impulses: an impulse of 0.5 at
// 50 steps per second is a force of 25.
void PhysicsWorld::CheckJointBreaks(float invDt) {
    for (uint32_t slot = 0; slot < joints_.IndexLimit(); ++slot) {
        JointRecord* r = joints_.FindAt(slot);
        if (r == nullptr || r->joint2d == nullptr) continue;
        Joint* joint = Resolve<Joint>(r->joint);
        if (joint == nullptr) continue;
        // With both limits infinite the joint cannot break, so the reaction is not read.
        if (std::isinf(joint->breakForce_) && std::isinf(joint->breakTorque_)) continue;
        const float force = r->joint2d->GetReactionForce(invDt).Length();
        const float torque = std::fabs(r->joint2d->GetReactionTorque(invDt));
        // A limit must be exceeded: a force exactly equal to breakForce_ still holds.
        if (force <= joint->breakForce_ && torque <= joint->breakTorque_) continue;
        // The Box2D joint goes at once, while the component stays until its hooks have been told
        // in DeliverJointBreaks.
        Unrealize(*r);
        joint->broken_ = true;
        brokenJoints_.push_back(joint->Id());
    }
}

}  // namespace engine::detail
