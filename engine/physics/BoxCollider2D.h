#pragma once
// BoxCollider2D: a rectangle of `Size` centred on `Offset`, in the object's local space.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) : size_(size) {}
    BoxCollider2D(const BoxCollider2D& other) = default;

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);  // components must not be negative

private:
    void BuildShape(detail::ShapeBuilder& builder) const override;

    Vector2 size_ = Vector2::One();
};

}  // namespace engine
