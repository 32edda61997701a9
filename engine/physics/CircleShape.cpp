/*
 * Hands a local-space circle to the shape builder, while the world-space getters read the
 * transform anew on each call and cache nothing.
 */
#include "engine/physics/CircleShape.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Transform.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

void CircleShape::SetRadius(float radius) {
    // Zero is accepted; a failed check returns before the radius changes.
    if (!ENGINE_CHECK(radius >= 0.0f, "a circle collider's radius must not be negative")) return;
    radius_ = radius;
    ShapeChanged();
}

float CircleShape::WorldRadius() const {
    const Vector3 scale = GetTransform().LossyScale();
    return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Vector2 CircleShape::WorldCenter() const {
    const Vector2 offset = Offset();
    return GetTransform().TransformPoint(Vector3(offset.x, offset.y, 0.0f)).XY();
}

// Passes unscaled local values; the transform's scale enters only in WorldRadius and WorldCenter
// here.
void CircleShape::BuildShape(detail::ShapeBuilder& builder) const {
    builder.AddCircle(Offset(), radius_);
}

}  // namespace engine
