/*
 * Keeps a local outline and gives the builder a copy moved by the offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShape(detail::ShapeBuilder& builder) const {
    // The shift is made in a copy, so points_ stays unshifted and a rebuild cannot add the offset
    // twice.
    std::vector<Vector2> moved = points_;
    for (Vector2& p : moved) p += Offset();
    builder.AddPolygon(moved.data(), moved.size());
}

}  // namespace engine
