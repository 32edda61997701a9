#pragma once
// AnimationCurveExtension: two-key easing curves (tangents in value units per time unit). Pure.
#include "engine/tween/AnimationCurve.h"

namespace Nimbo::Extension {

class AnimationCurveExtension final {
public:
    AnimationCurveExtension() = delete;

    // Keys (timeStart, valueStart, in 0, out 2) and (timeEnd, valueEnd, 0, 0): fast start, soft end.
    // Equal times give the single flat key (timeStart, valueStart).
    static engine::AnimationCurve OutSine(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Keys (timeStart, valueStart, 0, 0) and (timeEnd, valueEnd, in 2, out 0): soft start, fast end.
    static engine::AnimationCurve InSine(float timeStart, float valueStart, float timeEnd, float valueEnd);
};

}  // namespace Nimbo::Extension
