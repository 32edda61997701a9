/*
 * Records a moving object's path as timed points, oldest first, and bounds them; the render system
 * is told when the renderer is enabled or disabled.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TrailRenderer::OnEnable() {
    RenderSystem::Get().Register(*this);
}

void TrailRenderer::OnDisable() {
    // Find may give null, in which case there is nothing to leave.
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

void TrailRenderer::Sample(double now) {
    const double oldest = now - static_cast<double>(time_);
    // Runs before the emitting check, so a stopped trail still fades out.
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [oldest](const Point& p) { return p.createdAt < oldest; }),
                  points_.end());
    if (!emitting_) return;
    const Vector3 here = GetTransform().Position();
    // Distance is measured from the last stored point, so small steps add up: at 0.1, straight
    // moves of 0.04 add a point on the third.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back({here, now});
}

Bounds TrailRenderer::WorldBounds() const {
    if (points_.empty()) return Renderer::WorldBounds();
    Bounds box(points_.front().position, Vector3::Zero());
    for (const Point& p : points_) box.Encapsulate(p.position);
    return box;
}

}  // namespace engine
