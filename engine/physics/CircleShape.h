#pragma once
// CircleShape: a circle of `Radius` around `Offset`, in the object's local space.
#include "engine/physics/Shape.h"

namespace engine {

class CircleShape final : public Shape {
public:
    CircleShape() = default;
    explicit CircleShape(float radius) : radius_(radius) {}
    CircleShape(const CircleShape& other) = default;

    float Radius() const { return radius_; }
    void SetRadius(float radius);  // must not be negative
    // Radius × the larger absolute lossy scale of x and y: the radius the world uses.
    float WorldRadius() const;
    // World position of the centre (the offset through the transform).
    Vector2 WorldCenter() const;

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    float radius_ = 0.5f;
};

}  // namespace engine
