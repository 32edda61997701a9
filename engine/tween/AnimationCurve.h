#pragma once
// AnimationCurve: a value over time given by keys joined with cubic Hermite segments. Each key has a
// time, a value and the slopes (value units per time unit) arriving at it (in-tangent) and leaving it
// (out-tangent). Usable on its own (e.g. parallax offsets) and as a tween's ease (Tween::SetEase), where
// the curve's time range is stretched over the tween and its value is the eased fraction.
//
// Evaluation:
// - no key: 0; one key: its value everywhere (a single key is flat: its default tangents are 0);
// - before the first key / after the last: the first / last key's value (clamped, no extrapolation);
// - between keys a and b: Hermite with a's out-tangent and b's in-tangent scaled by (b.time - a.time);
//   an infinite tangent on either side makes the segment a step holding a's value until b.
// Keys are kept sorted by time; keys with equal times keep their insertion order (the later key wins
// at that time from the right).
#include <initializer_list>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr CurveKey() = default;
    constexpr CurveKey(float timeValue, float valueValue, float inSlope = 0.0f, float outSlope = 0.0f)
        : time(timeValue), value(valueValue), inTangent(inSlope), outTangent(outSlope) {}
    friend constexpr bool operator==(const CurveKey&, const CurveKey&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<CurveKey> keys);
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1); a single flat key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Inserts keeping the keys sorted; returns the key's index.
    int AddKey(const CurveKey& key);
    int AddKey(float time, float value) { return AddKey(CurveKey{time, value}); }
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }

    const std::vector<CurveKey>& Keys() const { return keys_; }
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }
    // Time of the first / last key (0 without keys).
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    void Sort();
    std::vector<CurveKey> keys_;
};

}  // namespace engine
