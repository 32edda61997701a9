#pragma once
// DistanceJoint: keeps the anchors `Distance` apart, as a rigid rod, or with MaxDistanceOnly as a rope
// that only stops them from drifting further apart. With AutoConfigureDistance (the default) the distance
// is measured whenever the joint is made and reads back the measured value.
#include "engine/physics/Joint.h"

namespace engine {

class DistanceJoint final : public Joint {
public:
    // The connected anchor is not configured automatically (it would put both anchors on one point).
    DistanceJoint() : Joint(false) {}
    DistanceJoint(const DistanceJoint& other) = default;

    float Distance() const { return distance_; }
    void SetDistance(float distance);  // must be positive; turns AutoConfigureDistance off
    bool AutoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool autoConfigure);
    bool MaxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

private:
    friend class detail::PhysicsWorld;
    void Describe(detail::JointDesc& desc) const override;

    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
