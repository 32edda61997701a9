/*
 * Stores the points of a line and derives world positions and bounds from them on each call, so
 * moving the object needs no cache update.
 */
#include "engine/render/LineRenderer.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (!ENGINE_CHECK(count >= 0, "LineRenderer::SetPositionCount: the count cannot be negative")) return;
    positions_.resize(static_cast<size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (!ENGINE_CHECK(index >= 0 && index < PositionCount(), "LineRenderer::GetPosition: index out of range"))
        return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (!ENGINE_CHECK(index >= 0 && index < PositionCount(), "LineRenderer::SetPosition: index out of range"))
        return;
    positions_[static_cast<size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // World-space points are returned as a copy, untouched by the transform.
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (Vector3 p : positions_) out.push_back(GetTransform().TransformPoint(p));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    const std::vector<Vector3> points = WorldPositions();
    if (points.empty()) return Renderer::WorldBounds();
    // Starts at the first point, since a default box would pull in the origin. Points at x = 2 and
    // x = 4 give centre 3 and half-size 1.
    Bounds box(points.front(), Vector3::Zero());
    for (Vector3 p : points) box.Encapsulate(p);
    return box;
}

}  // namespace engine
