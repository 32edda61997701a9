/*
 * Computes the eased fraction for each Ease value and gives the enum's names as text. The inline
 * Evaluate in the header clamps t and answers OutQuad and Linear itself; other eases arrive at the
 * switch in EvaluateClamped, which holds the short formulas and hands bounce and elastic to the
 * local helpers. The functions keep no state, so a result depends only on the ease and t. A new
 * ease needs a case in both switches, or it runs as linear and prints as "Unknown".
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr float kHalfPi = math::kPi * 0.5f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that it peaks at
// 1 where the next begins. Since n = d * d, the first one reaches 1 exactly at t = 1/d; changing
// one constant alone breaks the joins. Example: t = 0.5 falls in the second arc, t becomes about
// -0.045, and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine wave whose amplitude doubles every 0.1 of t. The quarter-period shift s puts the wave at
// its trough when u = 0, which the minus sign turns into 1.
float InElastic(float t) {
    constexpr float period = 0.3f;
    // The ends are returned as they are because the formula misses 0 at the start: at t = 0 it
    // gives about -0.0005.
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * math::kPi) / period);
}

// The decaying counterpart of InElastic, swinging around 1. Here the formula meets 0 at the start
// but gives about 1.0005 at t = 1, so the early return supplies the exact end.
float OutElastic(float t) {
    constexpr float period = 0.3f;
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * math::kPi) / period) + 1.0f;
}

float InOutElastic(float t) {
    constexpr float period = 0.45f;
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    // Maps t to u in [-1, 1], with the wave growing up to u = 0 and decaying after it. At u = 0
    // wave is -1, so both formulas give 0.5 and the halves join.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * (2.0f * math::kPi) / period);
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

}  // namespace

// Expects t already in [0, 1]; outside it the circular eases would take the root of a negative
// number and yield NaN.
float detail::EvaluateClamped(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(math::kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        // The header's Evaluate has this formula inline as well, so the two must be changed
        // together.
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        // The power InOut eases scale each half to meet at 0.5, so the factor grows with the
        // exponent: 4 * 0.5^3 = 8 * 0.5^4 = 16 * 0.5^5 = 0.5.
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 16.0f * u * u * u * u * u;
        }
        // The power of two never reaches 0: at t = 0 it is still 2^-10, about 0.001. The
        // exponential eases therefore return their exact end values through explicit tests.
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        // Negative until t passes kBackOvershoot / (kBackOvershoot + 1), about 0.63; at t = 0.5 it
        // gives about -0.088. OutBack mirrors this to about 1.088.
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would also halve the overshoot; the larger s keeps
            // it at about 10 %.
            constexpr float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((s + 1.0f) * u - s);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        // Runs OutBounce backward and upside down: t = 0.5 gives 1 - 0.7656 = 0.2344. InOutBounce
        // squeezes this form into the first half and OutBounce into the second, meeting at 0.5.
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only for a value outside the enum, which then behaves as linear.
    return t;
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed.
const char* ToString(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "Unknown";
}

}  // namespace engine
