#pragma once
// CapsuleShape: a rounded rectangle of `Size` centred on `Offset`. Vertical: half circles of radius
// width / 2 close the top and bottom; horizontal: of radius height / 2 close the left and right. A capsule
// no longer than it is wide is a circle of that radius.
#include <cstdint>

#include "engine/physics/Shape.h"

namespace engine {

enum class CapsuleAxis : uint8_t { Vertical, Horizontal };

class CapsuleShape final : public Shape {
public:
    CapsuleShape() = default;
    CapsuleShape(Vector2 size, CapsuleAxis direction) : size_(size), direction_(direction) {}
    CapsuleShape(const CapsuleShape& other) = default;

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);  // components must not be negative
    CapsuleAxis Direction() const { return direction_; }
    void SetDirection(CapsuleAxis direction);

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    Vector2 size_ = {0.5f, 1.0f};
    CapsuleAxis direction_ = CapsuleAxis::Vertical;
};

}  // namespace engine
