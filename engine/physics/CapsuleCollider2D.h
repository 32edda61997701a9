#pragma once
// CapsuleCollider2D: a rounded rectangle of `Size` centred on `Offset`. Vertical: half circles of radius
// width / 2 close the top and bottom; horizontal: of radius height / 2 close the left and right. A capsule
// no longer than it is wide is a circle of that radius.
#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D : uint8_t { Vertical, Horizontal };

class CapsuleCollider2D final : public Collider2D {
public:
    CapsuleCollider2D() = default;
    CapsuleCollider2D(Vector2 size, CapsuleDirection2D direction) : size_(size), direction_(direction) {}
    CapsuleCollider2D(const CapsuleCollider2D& other) = default;

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);  // components must not be negative
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    Vector2 size_ = {0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
