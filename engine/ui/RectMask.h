#pragma once
// RectMask: clips the graphics below it to its own rectangle, for drawing and for pointer hits (a point
// outside the mask hits nothing below it). Masks nest: a point must lie inside all of them.
#include "engine/Component.h"

namespace engine {

class RectMask final : public Component {
protected:
    void OnCreate() override;
};

}  // namespace engine
