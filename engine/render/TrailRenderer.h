#pragma once
// TrailRenderer: a ribbon behind a moving object. Once per frame, in the render slot (after
// OnLateUpdate), it drops points older than Time() seconds of scaled time and, while emitting, adds the
// object's world position when it moved at least MinVertexDistance from the last point (or there is
// none). Points live while the renderer is disabled but no new ones are added; Clear() drops them all.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/LineStyle.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    struct Point {
        Vector3 position;
        double createdAt;  // scaled time (Time::NowAsDouble) when added
    };

    // Seconds a point lives.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    LineStyle& Style() { return style_; }
    const LineStyle& Style() const { return style_; }

    // Drops every point (e.g. before a pooled object is reused at another place).
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first.
    const std::vector<Point>& Points() const { return points_; }

    bool HasContent() const override { return points_.size() >= 2; }
    Bounds WorldBounds() const override;

    // The render-slot step (see the header comment); `now` is the scaled time.
    void Sample(double now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> points_;
    float time_ = 5.0f;
    bool emitting_ = true;
    float minVertexDistance_ = 0.1f;
    LineStyle style_;
};

}  // namespace engine
