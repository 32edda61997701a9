#pragma once
// Internal: what a joint component asks of the physics world, without naming the physics library.
#include <cstdint>

namespace engine::detail {

struct JointDesc {
    enum class Kind : uint8_t { Hinge, Distance, Fixed };
    Kind kind = Kind::Hinge;
    // Hinge
    bool useLimits = false;
    float lowerDegrees = 0.0f;
    float upperDegrees = 0.0f;
    bool useMotor = false;
    float motorSpeedDegrees = 0.0f;
    float maxMotorTorque = 0.0f;
    // Distance (distance < 0: measure when the joint is made)
    float distance = -1.0f;
    bool maxDistanceOnly = false;
    // Fixed (frequency 0: rigid)
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
};

}  // namespace engine::detail
