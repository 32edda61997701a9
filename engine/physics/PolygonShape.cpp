/*
 * Keeps a local outline, reports a new one as a geometry change, and builds it moved by the
 * offset.
 */
#include "engine/physics/PolygonShape.h"

#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

PolygonShape::PolygonShape()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonShape::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonShape::BuildShape(detail::ShapeBuilder& builder) const {
    std::vector<Vector2> moved = points_;
    // With an offset of (1, 0) the default corner (-0.5, -0.5) is built at (0.5, -0.5).
    for (Vector2& p : moved) p += Offset();
    builder.AddPolygon(moved.data(), moved.size());
}

}  // namespace engine
