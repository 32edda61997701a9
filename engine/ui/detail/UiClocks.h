#pragma once
// Internal: what lets a UI result computed from rectangles and transforms (a root canvas's placement, a
// scroll view's bounds) tell in constant time that it still holds. Main thread only.
#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::detail {

// One tick per change of any RectTransform's anchors, pivot or size delta (the only inputs of a rectangle
// besides the hierarchy). Only grows.
inline uint64_t gRectGeometryClock = 0;

// The clocks a result was computed at. It still holds while no component was added or removed anywhere,
// no rectangle's geometry changed, and none of the transforms it read, nor their ancestors, changed
// placement or parent since.
struct UiClocks {
    uint64_t componentLists = 0;
    uint64_t rects = 0;
    uint64_t transforms = 0;

    static UiClocks Now();
    // For a result that read `t`: whether nothing these clocks watch changed since.
    bool StillHold(const Transform& t) const;
};

}  // namespace engine::detail
