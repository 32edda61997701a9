#pragma once
// ShapeGap: the gap between two colliders (Physics::Distance, Shape::Distance).
#include "engine/math/Vector2.h"

namespace engine {

struct ShapeGap {
    bool isValid = false;  // false when either collider is not in the physics world
    float distance = 0;    // 0 when the colliders touch or overlap
    Vector2 pointA;        // closest point on the first collider
    Vector2 pointB;        // closest point on the second collider
    Vector2 normal;        // unit vector from pointA to pointB (zero when touching)

    bool IsOverlapped() const { return isValid && distance <= 0.0f; }
};

}  // namespace engine
