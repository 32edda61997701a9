/*
 * Keeps the points of an open line and turns them into edges when the shape is built.
 */
#include "engine/physics/EdgeShape.h"

#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

EdgeShape::EdgeShape() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeShape::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeShape::BuildShape(detail::ShapeBuilder& builder) const {
    // Writing i + 1 < size avoids unsigned wrap-around on an empty list; 3 points give 2 edges.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        builder.AddEdge(points_[i] + Offset(), points_[i + 1] + Offset());
}

}  // namespace engine
