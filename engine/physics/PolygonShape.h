#pragma once
// PolygonShape: a convex polygon of 3 to 8 points (any winding), moved by `Offset`, in the object's
// local space. The convex hull of the points is used; a degenerate outline (fewer than 3 distinct points,
// all on one line, more than 8 points) is logged as an error and gives the shape no shape.
#include <vector>

#include "engine/physics/Shape.h"

namespace engine {

class PolygonShape final : public Shape {
public:
    // The default outline is the unit square around the origin.
    PolygonShape();
    explicit PolygonShape(std::vector<Vector2> points) : points_(std::move(points)) {}
    PolygonShape(const PolygonShape& other) = default;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    std::vector<Vector2> points_;
};

}  // namespace engine
