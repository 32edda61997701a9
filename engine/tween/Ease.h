#pragma once
// Easing functions: map a tween's elapsed fraction t in [0, 1] to the eased fraction of the way from the
// start value to the end value. Every ease gives 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot
// in between. The standard set of In/Out/InOut curves of the power, sine, exponential, circular, back,
// elastic and bounce families.
//
// Default ease: every tween that sets no ease uses `kDefaultEase` (OutQuad), one fixed choice for all
// game code.
#include "engine/math/Scalar.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Overshoot of the Back family (about 10 % past the end for OutBack).
inline constexpr float kBackOvershoot = 1.70158f;

namespace detail {
// Evaluate for a `t` already in [0, 1].
float EvaluateClamped(Ease ease, float t);
}  // namespace detail

// The eased fraction for `t`; t is clamped to [0, 1] first. The default ease and the linear one, which
// most tweens run every frame, are inline; the others are computed out of line.
inline float Evaluate(Ease ease, float t) {
    t = math::Clamp01(t);
    if (ease == Ease::OutQuad) return t * (2.0f - t);
    if (ease == Ease::Linear) return t;
    return detail::EvaluateClamped(ease, t);
}

// "OutQuad" etc.; "Unknown" for a value outside the enum.
const char* ToString(Ease ease);

}  // namespace engine
