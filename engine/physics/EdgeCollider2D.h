#pragma once
// EdgeCollider2D: an open line through `Points` (two-sided segments), moved by `Offset`, in the object's
// local space. Has no area: it adds no mass and never contains a point. Fewer than 2 points: no shape.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
public:
    // The default line runs from (-0.5, 0) to (0.5, 0).
    EdgeCollider2D();
    explicit EdgeCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {}
    EdgeCollider2D(const EdgeCollider2D& other) = default;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    std::vector<Vector2> points_;
};

}  // namespace engine
