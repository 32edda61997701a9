/*
 * Builds a capsule from two circles and a rectangle, or from a single circle when there is no
 * straight part. Both setters store their value before calling ShapeChanged.
 */
#include "engine/physics/CapsuleShape.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

void CapsuleShape::SetSize(Vector2 size) {
    if (!ENGINE_CHECK(size.x >= 0.0f && size.y >= 0.0f, "a capsule collider's size must not be negative"))
        return;
    size_ = size;
    ShapeChanged();
}

void CapsuleShape::SetDirection(CapsuleAxis direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleShape::BuildShape(detail::ShapeBuilder& builder) const {
    const Vector2 c = Offset();
    const bool vertical = direction_ == CapsuleAxis::Vertical;
    const float radius = (vertical ? size_.x : size_.y) * 0.5f;
    // Half the distance between the end centres: size (0.5, 1) upright gives radius 0.25 and half
    // 0.25. A capsule wider than long would go negative, hence the max.
    const float half = std::max(0.0f, (vertical ? size_.y : size_.x) * 0.5f - radius);
    if (half <= 0.0f) {
        builder.AddCircle(c, radius);
        return;
    }
    // Two end circles and the box between their centres.
    const Vector2 axis = vertical ? Vector2(0.0f, half) : Vector2(half, 0.0f);
    const Vector2 side = vertical ? Vector2(radius, 0.0f) : Vector2(0.0f, radius);
    builder.AddCircle(c - axis, radius);
    builder.AddCircle(c + axis, radius);
    // Neighbouring entries share an edge, so the outline does not cross itself.
    const Vector2 corners[4] = {c - axis - side, c - axis + side, c + axis + side, c + axis - side};
    builder.AddPolygon(corners, 4);
}

}  // namespace engine
