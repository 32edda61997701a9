#pragma once
// LineStyle: width and colour of a line or trail, interpolated from its start to its end.
#include "engine/math/Color.h"

namespace engine {

struct LineStyle {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
};

}  // namespace engine
