#pragma once
// FixedJoint2D: holds the two bodies in the relative pose they had when the joint was made. Frequency 0
// (the default) is rigid; a positive frequency (Hz) with a damping ratio makes the hold springy.
#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D final : public Joint2D {
public:
    FixedJoint2D() = default;
    FixedJoint2D(const FixedJoint2D& other) = default;

    float Frequency() const { return frequency_; }
    void SetFrequency(float hertz);  // must not be negative
    float DampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);  // must not be negative

private:
    void Describe(detail::JointDesc& desc) const override;

    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace engine
