/*
 * Stores a hinge's limits and motor, remakes the joint after each change, and reads the current
 * angle back from the live Box2D joint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/Assert.h"
#include "engine/physics/detail/JointDesc.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
    // Equal limits are accepted. The pair is checked and stored even while useLimits_ is off, so
    // it is ready when limits are switched on.
    if (!ENGINE_CHECK(limits.min <= limits.max, "a hinge's lower limit must not exceed its upper limit"))
        return;
    limits_ = limits;
    SettingsChanged();
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    SettingsChanged();
}

void HingeJoint::SetMotor(JointMotor motor) {
    motor_ = motor;
    SettingsChanged();
}

// Box2D reports radians, so a quarter turn of about 1.571 becomes 90. The downcast relies on
// Describe naming the Hinge kind, for which the world must hold a revolute joint.
float HingeJoint::JointAngle() const {
    const detail::PhysicsWorld* world = detail::PhysicsWorld::Find();
    const b2Joint* joint = world != nullptr ? world->JointOf(*this) : nullptr;
    return joint != nullptr ? static_cast<const b2RevoluteJoint*>(joint)->GetJointAngle() * math::kRadToDeg
                            : 0.0f;
}

void HingeJoint::Describe(detail::JointDesc& desc) const {
    desc.kind = detail::JointDesc::Kind::Hinge;
    desc.useLimits = useLimits_;
    desc.lowerDegrees = limits_.min;
    desc.upperDegrees = limits_.max;
    desc.useMotor = useMotor_;
    desc.motorSpeedDegrees = motor_.motorSpeed;
    desc.maxMotorTorque = motor_.maxMotorTorque;
}

}  // namespace engine
