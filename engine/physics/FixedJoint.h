#pragma once
// FixedJoint: holds the two bodies in the relative pose they had when the joint was made. Frequency 0
// (the default) is rigid; a positive frequency (Hz) with a damping ratio makes the hold springy.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint& other) = default;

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
