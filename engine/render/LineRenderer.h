#pragma once
// LineRenderer: a polyline through its positions, with a width and colour interpolated from start to
// end. Positions are in world space, or in the object's local space when UseWorldSpace is off.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/LineStyle.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the origin or drops the positions past the new count.
    void SetPositionCount(int count);
    // Index out of range is misuse (reads the origin).
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    // The positions in world space, what a presenter draws.
    std::vector<Vector3> WorldPositions() const;

    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    // Joins the last position back to the first.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    LineStyle& Style() { return style_; }
    const LineStyle& Style() const { return style_; }

    bool HasContent() const override { return positions_.size() >= 2; }
    Bounds WorldBounds() const override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    LineStyle style_;
};

}  // namespace engine
