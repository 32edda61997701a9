/*
 * Turns a size and offset into a four-corner polygon in local space, and reports each accepted
 * size change through ShapeChanged.
 */
#include "engine/physics/BoxShape.h"

#include "engine/Assert.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

void BoxShape::SetSize(Vector2 size) {
    if (!ENGINE_CHECK(size.x >= 0.0f && size.y >= 0.0f, "a box collider's size must not be negative")) return;
    size_ = size;
    ShapeChanged();
}

void BoxShape::BuildShape(detail::ShapeBuilder& builder) const {
    const Vector2 c = Offset();
    const Vector2 h = size_ * 0.5f;
    // Counter-clockwise from the lower left; size (2, 1) at offset (0, 0) starts at (-1, -0.5).
    const Vector2 corners[4] = {
        {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    builder.AddPolygon(corners, 4);
}

}  // namespace engine
