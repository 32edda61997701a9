#pragma once
// One finger on the screen as reported for the current frame.
#include "engine/math/Vector2.h"

namespace engine {

// Numbered as the game reads them (began 0, ended 3).
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;        // pixels (see Screen.h)
    Vector2 deltaPosition;   // since the previous frame; zero in the frame it began
    float deltaTime = 0.0f;  // unscaled seconds since the previous frame it was reported in
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;

    bool IsPressed() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

const char* ToString(TouchPhase phase);

}  // namespace engine
