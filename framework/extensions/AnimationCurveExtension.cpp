/*
 * Builds two-key easing curves that differ in which end is steep.
 */
#include "framework/extensions/AnimationCurveExtension.h"

namespace Nimbo::Extension {

engine::AnimationCurve AnimationCurveExtension::OutSine(float timeStart, float valueStart, float timeEnd,
                                                        float valueEnd) {
    // Equal times leave no span to ease over, so the end value is dropped.
    if (timeStart == timeEnd) return engine::AnimationCurve{engine::CurveKey(timeStart, valueStart)};
    // The slope of 2 is not scaled to the span: from (0, 0) to (1, 1) it is twice the average
    // slope, but from (0, 0) to (1, 10) only a fifth of it.
    return engine::AnimationCurve{engine::CurveKey(timeStart, valueStart, 0.0f, 2.0f),
                                  engine::CurveKey(timeEnd, valueEnd, 0.0f, 0.0f)};
}

engine::AnimationCurve AnimationCurveExtension::InSine(float timeStart, float valueStart, float timeEnd,
                                                       float valueEnd) {
    if (timeStart == timeEnd) return engine::AnimationCurve{engine::CurveKey(timeStart, valueStart)};
    return engine::AnimationCurve{engine::CurveKey(timeStart, valueStart, 0.0f, 0.0f),
                                  engine::CurveKey(timeEnd, valueEnd, 2.0f, 0.0f)};
}

}  // namespace Nimbo::Extension
