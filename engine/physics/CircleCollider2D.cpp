/*
 * Describes a circle in local space for the shape builder and answers world-space queries from the
 * current transform on each call.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Transform.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    // A rejected radius leaves the old one in place and skips ShapeChanged.
    if (!ENGINE_CHECK(radius >= 0.0f, "a circle collider's radius must not be negative")) return;
    radius_ = radius;
    ShapeChanged();
}

float CircleCollider2D::WorldRadius() const {
    const Vector3 scale = GetTransform().LossyScale();
    // fabs keeps mirrored objects positive: radius 0.5 at scale (2, -3) gives 1.5.
    return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Vector2 CircleCollider2D::WorldCenter() const {
    const Vector2 offset = Offset();
    return GetTransform().TransformPoint(Vector3(offset.x, offset.y, 0.0f)).XY();
}

void CircleCollider2D::BuildShape(detail::ShapeBuilder& builder) const {
    builder.AddCircle(Offset(), radius_);
}

}  // namespace engine
