/*
 * Stores the frequency and damping ratio of a fixed joint and remakes the joint after each
 * accepted change.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/Assert.h"
#include "engine/physics/detail/JointSpec.h"

namespace engine {

void FixedJoint2D::SetFrequency(float hertz) {
    // A rejected value returns before the store, so the old frequency stays and no remake happens;
    // zero is accepted.
    if (!ENGINE_CHECK(hertz >= 0.0f, "a fixed joint's frequency must not be negative")) return;
    frequency_ = hertz;
    SettingsChanged();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    if (!ENGINE_CHECK(ratio >= 0.0f, "a fixed joint's damping ratio must not be negative")) return;
    dampingRatio_ = ratio;
    SettingsChanged();
}

void FixedJoint2D::Describe(detail::JointSpec& spec) const {
    spec.kind = detail::JointSpec::Kind::Fixed;
    spec.frequency = frequency_;
    spec.dampingRatio = dampingRatio_;
}

}  // namespace engine
