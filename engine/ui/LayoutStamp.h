#pragma once
// LayoutStamp: lets a component that places a rectangle from what it reads of rectangles and transforms
// (its own, its parent's) tell in constant time that all of it still holds: since Take(), no component
// was added or removed anywhere, no rectangle's anchors, pivot or size changed, and neither the given
// transform nor an ancestor changed placement or parent. Main thread only.
#include "engine/Transform.h"
#include "engine/ui/detail/UiClocks.h"

namespace engine {

class LayoutStamp {
public:
    // Remembers the clocks as they read now.
    void Take() {
        clocks_ = detail::UiClocks::Now();
        taken_ = true;
    }
    void Clear() { taken_ = false; }
    // False until taken and after Clear.
    bool Holds(const Transform& t) const { return taken_ && clocks_.StillHold(t); }

private:
    detail::UiClocks clocks_;
    bool taken_ = false;
};

}  // namespace engine
