#pragma once
// EdgeShape: an open line through `Points` (two-sided segments), moved by `Offset`, in the object's
// local space. Has no area: it adds no mass and never contains a point. Fewer than 2 points: no shape.
#include <vector>

#include "engine/physics/Shape.h"

namespace engine {

class EdgeShape final : public Shape {
public:
    // The default line runs from (-0.5, 0) to (0.5, 0).
    EdgeShape();
    explicit EdgeShape(std::vector<Vector2> points) : points_(std::move(points)) {}
    EdgeShape(const EdgeShape& other) = default;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    std::vector<Vector2> points_;
};

}  // namespace engine
