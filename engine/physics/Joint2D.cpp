/*
 * Base behaviour of the 2D joint components, from enabling and cloning to settings and reaction
 * readings. A changed setting is stored first and then takes effect through SettingsChanged, which
 * has the world remake the joint, while break force and torque are stored without a remake.
 * Whether a joint is in the world is decided by JointOf returning a Box2D joint.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/Assert.h"
#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::PhysicsWorld;

// Copies the settings by name, so a setting added to the class must be added here too, or clones
// will silently get its default.
Joint2D::Joint2D(const Joint2D& other)
    : Component(other),
      connected_(other.connected_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigureConnectedAnchor_(other.autoConfigureConnectedAnchor_),
      enableCollision_(other.enableCollision_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_) {}

Joint2D::~Joint2D() = default;

void Joint2D::OnEnable() {
    PhysicsWorld::Get().EnableJoint(*this);
}

void Joint2D::OnDisable() {
    // Find may return null, for which there is nothing left to disable.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->DisableJoint(*this);
}

void Joint2D::OnCloned(const CloneMap& map) {
    // Runs after the copy constructor, which took over the source's reference; the map redirects
    // it to the body that belongs to the clone.
    connected_ = map.Map(connected_);
}

void Joint2D::SettingsChanged() {
    // Without a world the stored values simply wait until OnEnable registers the joint.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemakeJoint(*this);
}

Rigidbody2D* Joint2D::AttachedRigidbody() const {
    // Looked up on every call, so no pointer is kept that could outlive the body.
    return GetComponent<Rigidbody2D>();
}

void Joint2D::SetConnectedBody(Ref<Rigidbody2D> body) {
    connected_ = body;
    SettingsChanged();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    SettingsChanged();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    SettingsChanged();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigureConnectedAnchor_ = autoConfigure;
    SettingsChanged();
}

void Joint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

void Joint2D::SetBreakForce(float force) {
    if (!ENGINE_CHECK(force > 0.0f, "a joint's break force must be positive")) return;
    breakForce_ = force;
}

void Joint2D::SetBreakTorque(float torque) {
    // Zero, negative values and NaN are rejected and the former limit stays; infinity is accepted.
    if (!ENGINE_CHECK(torque > 0.0f, "a joint's break torque must be positive")) return;
    breakTorque_ = torque;
}

Vector2 Joint2D::ReactionForce() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const b2Joint* joint = world != nullptr ? world->JointOf(*this) : nullptr;
    return joint != nullptr ? detail::FromB2(joint->GetReactionForce(1.0f / Time::FixedDelta())) : Vector2();
}

float Joint2D::ReactionTorque() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const b2Joint* joint = world != nullptr ? world->JointOf(*this) : nullptr;
    // The argument is the inverse step time, by which Box2D scales the step's angular impulse: a
    // step of 0.02 s gives a factor of 50, so an impulse of 0.1 reads as a torque of 5.
    return joint != nullptr ? joint->GetReactionTorque(1.0f / Time::FixedDelta()) : 0.0f;
}

bool Joint2D::IsInWorld() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->JointOf(*this) != nullptr;
}

}  // namespace engine
