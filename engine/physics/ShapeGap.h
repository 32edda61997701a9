#pragma once
// ShapeGap: the gap between two shapes (Physics::Distance, Shape::Distance).
#include "engine/math/Vector2.h"

namespace engine {

struct ShapeGap {
    bool isValid = false;  // false when either shape is not in the physics world
    float distance = 0;    // 0 when the shapes touch or overlap
    Vector2 pointA;        // closest point on the first shape
    Vector2 pointB;        // closest point on the second shape
    Vector2 normal;        // unit vector from pointA to pointB (zero when touching)

    bool IsOverlapped() const { return isValid && distance <= 0.0f; }
};

}  // namespace engine
