/*
 * Keeps curve keys in time order and blends neighbouring ones with cubic Hermite weights. The
 * constructors sort, AddKey inserts at the right place and RemoveKey leaves the order intact, so
 * Evaluate can find its segment by binary search. The factories only choose keys and tangents; the
 * evaluation is the same for all of them.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<CurveKey> keys) : keys_(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope below divide by zero.
    if (t0 == t1) return AnimationCurve{CurveKey{t0, v0}};
    const float slope = (v1 - v0) / (t1 - t0);
    // Giving both facing tangents the line's own slope makes the cubic straight: Linear(0, 0, 2,
    // 10) has slope 5, and at time 1 the blend is 1.25 + 5 - 1.25 = 5.
    return AnimationCurve{CurveKey{t0, v0, 0.0f, slope}, CurveKey{t1, v1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{CurveKey{t0, v0}};
    return AnimationCurve{CurveKey{t0, v0}, CurveKey{t1, v1}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve{CurveKey{t0, value}};
    return AnimationCurve{CurveKey{t0, value}, CurveKey{t1, value}};
}

int AnimationCurve::AddKey(const CurveKey& key) {
    // upper_bound lands after keys of equal time, matching the stable sort: adding time 1 to keys
    // at 0, 1, 1 returns index 3.
    auto pos = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                [](float t, const CurveKey& k) { return t < k.time; });
    pos = keys_.insert(pos, key);
    return static_cast<int>(std::distance(keys_.begin(), pos));
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= KeyCount()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    // With time strictly between the first and last key, next is neither begin nor end, so both
    // neighbours exist.
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Must come before the blend, where an infinite tangent would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per time unit, while s runs from 0 to 1 over the segment, so they are
    // multiplied by span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
