#pragma once
// BoxShape: a rectangle of `Size` centred on `Offset`, in the object's local space.
#include "engine/physics/Shape.h"

namespace engine {

class BoxShape final : public Shape {
public:
    BoxShape() = default;
    explicit BoxShape(Vector2 size) : size_(size) {}
    BoxShape(const BoxShape& other) = default;

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);  // components must not be negative

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    Vector2 size_ = Vector2::One();
};

}  // namespace engine
