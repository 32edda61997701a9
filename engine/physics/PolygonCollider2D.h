#pragma once
// PolygonCollider2D: a convex polygon of 3 to 8 points (any winding), moved by `Offset`, in the object's
// local space. The convex hull of the points is used; a degenerate outline (fewer than 3 distinct points,
// all on one line, more than 8 points) is logged as an error and gives the collider no shape.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    // The default outline is the unit square around the origin.
    PolygonCollider2D();
    explicit PolygonCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
    PolygonCollider2D(const PolygonCollider2D& other) = default;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    std::vector<Vector2> points_;
};

}  // namespace engine
