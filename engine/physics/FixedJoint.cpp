/*
 * Stores the spring settings of a fixed joint, remakes the joint after each accepted change and
 * passes both values on through Describe.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/Assert.h"
#include "engine/physics/detail/JointDesc.h"

namespace engine {

void FixedJoint::SetFrequency(float hertz) {
    // Zero must pass, since it means a rigid hold; NaN fails the test and leaves the old value.
    if (!ENGINE_CHECK(hertz >= 0.0f, "a fixed joint's frequency must not be negative")) return;
    frequency_ = hertz;
    SettingsChanged();
}

void FixedJoint::SetDampingRatio(float ratio) {
    if (!ENGINE_CHECK(ratio >= 0.0f, "a fixed joint's damping ratio must not be negative")) return;
    dampingRatio_ = ratio;
    SettingsChanged();
}

void FixedJoint::Describe(detail::JointDesc& desc) const {
    desc.kind = detail::JointDesc::Kind::Fixed;
    desc.frequency = frequency_;
    desc.dampingRatio = dampingRatio_;
}

}  // namespace engine
