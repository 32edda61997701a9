#pragma once
// HingeJoint: the anchors stay together and the bodies turn freely about them, optionally within
// angle limits and driven by a motor. Angles are relative to the bodies' angle difference when the
// joint was made, in degrees.
#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

struct JointMotor {
    float motorSpeed = 0.0f;  // degrees per second
    float maxMotorTorque = 10000.0f;
};

class HingeJoint final : public Joint {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint& other) = default;

    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointLimits Limits() const { return limits_; }
    void SetLimits(JointLimits limits);  // min <= max
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor Motor() const { return motor_; }
    void SetMotor(JointMotor motor);

    // Current angle of the connected body relative to the own one (0 while not in the world).
    float JointAngle() const;

private:
    void Describe(detail::JointDesc& desc) const override;

    bool useLimits_ = false;
    bool useMotor_ = false;
    JointLimits limits_;
    JointMotor motor_;
};

}  // namespace engine
