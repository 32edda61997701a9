#pragma once
// CircleCollider2D: a circle of `Radius` around `Offset`, in the object's local space.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}
    CircleCollider2D(const CircleCollider2D& other) = default;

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
