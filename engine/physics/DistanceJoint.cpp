/*
 * Stores the settings of a distance joint, remakes the joint after each change and hands the
 * values to the physics world through Describe.
 */
#include "engine/physics/DistanceJoint.h"

#include "engine/Assert.h"
#include "engine/physics/detail/JointDesc.h"

namespace engine {

void DistanceJoint::SetDistance(float distance) {
    if (!ENGINE_CHECK(distance > 0.0f, "a distance joint's distance must be positive")) return;
    distance_ = distance;
    // Has to be cleared before the remake, or Describe would still ask for a measured distance.
    autoConfigureDistance_ = false;
    SettingsChanged();
}

void DistanceJoint::SetAutoConfigureDistance(bool autoConfigure) {
    autoConfigureDistance_ = autoConfigure;
    SettingsChanged();
}

void DistanceJoint::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    SettingsChanged();
}

void DistanceJoint::Describe(detail::JointDesc& desc) const {
    desc.kind = detail::JointDesc::Kind::Distance;
    // -1 asks for measuring; SetDistance admits positive values only, so the two cannot be
    // confused.
    desc.distance = autoConfigureDistance_ ? -1.0f : distance_;
    desc.maxDistanceOnly = maxDistanceOnly_;
}

}  // namespace engine
