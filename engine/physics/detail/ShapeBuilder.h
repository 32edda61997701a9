#pragma once
// Internal: how a shape describes its shapes to the physics world without naming the physics
// library. Points and radii are in the shape object's local space (before its scale); the builder
// maps them to the body. Circle radii scale by the larger absolute scale of x and y.
#include <cstddef>

#include "engine/math/Vector2.h"

namespace engine::detail {

class ShapeBuilder {
public:
    virtual ~ShapeBuilder() = default;
    virtual void AddCircle(Vector2 center, float radius) = 0;
    // A convex polygon of 3 to 8 points (any winding).
    virtual void AddPolygon(const Vector2* points, size_t count) = 0;
    // A two-sided segment.
    virtual void AddEdge(Vector2 a, Vector2 b) = 0;

protected:
    ShapeBuilder() = default;
    ShapeBuilder(const ShapeBuilder&) = default;
    ShapeBuilder& operator=(const ShapeBuilder&) = default;
};

}  // namespace engine::detail
