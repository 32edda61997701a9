#pragma once
// HingeJoint2D: the anchors stay together and the bodies turn freely about them, optionally within
// angle limits and driven by a motor. Angles are relative to the bodies' angle difference when the
// joint was made, in degrees.
#include "engine/physics/Joint2D.h"

namespace engine {

struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

struct JointMotor2D {
    float motorSpeed = 0.0f;  // degrees per second
    float maxMotorTorque = 10000.0f;
};

class HingeJoint2D final : public Joint2D {
public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D& other) = default;

    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointAngleLimits2D Limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);  // min <= max
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

    // Current angle of the connected body relative to the own one (0 while not in the world).
    float JointAngle() const;

private:
    void Describe(detail::JointDesc& desc) const override;

    bool useLimits_ = false;
    bool useMotor_ = false;
    JointAngleLimits2D limits_;
    JointMotor2D motor_;
};

}  // namespace engine
