/*
 * Common part of the joints: it keeps the settings and ties the component's enabling and disabling
 * to a joint record in the physics world. Most setters store a value and then call
 * SettingsChanged, which has the world remake the joint; the break limits are only stored. The
 * reaction queries look up the live Box2D joint and return zero when there is none.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/Assert.h"
#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::PhysicsWorld;

// broken_ and slot_ are left out on purpose of the copy: they keep their defaults, so a clone
// starts unbroken and without the source's record in the world.
Joint::Joint(const Joint& other)
    : Component(other),
      connected_(other.connected_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigureConnectedAnchor_(other.autoConfigureConnectedAnchor_),
      enableCollision_(other.enableCollision_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_) {}

Joint::~Joint() = default;

void Joint::OnEnable() {
    PhysicsWorld::Get().EnableJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->DisableJoint(*this);
}

void Joint::OnCloned(const CloneMap& map) {
    // The copy constructor left connected_ pointing at the source's body; this replaces it with
    // the clone's counterpart where the map has one.
    connected_ = map.Map(connected_);
}

void Joint::SettingsChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemakeJoint(*this);
}

PhysicsBody* Joint::AttachedBody() const {
    return GetComponent<PhysicsBody>();
}

void Joint::SetConnectedBody(Ref<PhysicsBody> body) {
    connected_ = body;
    SettingsChanged();
}

void Joint::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    SettingsChanged();
}

void Joint::SetConnectedAnchor(Vector2 anchor) {
    // Does not switch automatic configuration off. While that is on, the remake computes the
    // anchor again over this value.
    connectedAnchor_ = anchor;
    SettingsChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigureConnectedAnchor_ = autoConfigure;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

void Joint::SetBreakForce(float force) {
    // Infinity passes, which is how kUnbreakable is set; zero and NaN do not.
    if (!ENGINE_CHECK(force > 0.0f, "a joint's break force must be positive")) return;
    breakForce_ = force;
}

void Joint::SetBreakTorque(float torque) {
    if (!ENGINE_CHECK(torque > 0.0f, "a joint's break torque must be positive")) return;
    breakTorque_ = torque;
}

Vector2 Joint::ReactionForce() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const b2Joint* joint = world != nullptr ? world->JointOf(*this) : nullptr;
    // Box2D turns the step's impulse into a force by multiplying with the inverse step time: at a
    // step of 0.02 s the factor is 50, so an impulse of 2 gives a force of 100.
    return joint != nullptr ? detail::FromB2(joint->GetReactionForce(1.0f / Time::FixedDelta())) : Vector2();
}

float Joint::ReactionTorque() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const b2Joint* joint = world != nullptr ? world->JointOf(*this) : nullptr;
    return joint != nullptr ? joint->GetReactionTorque(1.0f / Time::FixedDelta()) : 0.0f;
}

bool Joint::IsInWorld() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->JointOf(*this) != nullptr;
}

}  // namespace engine
