#pragma once
// Internal: shakes and punches. The tween walks a path of offsets from the transform's start value
// (local position, local rotation as euler offsets, or local scale), one equal slice of time per
// segment; the path begins and ends at offset 0, so a finished shake or punch leaves the exact start
// value. The ease maps time onto the whole path (eases that overshoot extend the end segments).
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
class Transform;
}

namespace engine::detail {

enum class TransformChannel { LocalPosition, LocalRotation, LocalScale };

// Builds the offsets (first and last 0). Runs once, at the tween's start.
using OffsetPathBuilder = std::function<std::vector<Vector3>(TweenSystem&)>;

// Random shake: `vibrato` points (at least 2) in alternating, randomly turned directions scaled by
// `strength`; `randomness` (0..180 degrees) bounds how far each direction turns away from the exact
// opposite of the previous one; with `fadeOut` the amplitude falls linearly to the end.
OffsetPathBuilder ShakePath(Vector3 strength, int vibrato, float randomness, bool fadeOut);
// Punch: out along `punch`, back past the start by `elasticity` (0..1) of the amplitude, and so on for
// `vibrato` swings (at least 1) with amplitude falling linearly; then back to the start.
OffsetPathBuilder PunchPath(Vector3 punch, int vibrato, float elasticity);

class OffsetPathTweener final : public TweenCore {
public:
    OffsetPathTweener(Transform& transform, TransformChannel channel, OffsetPathBuilder builder,
                      double durationSeconds);

protected:
    void Startup() override;
    void Apply(int loop, double loopTime, double fraction, bool fire) override;

private:
    Vector3 OffsetAt(float e) const;

    Transform* transform_;
    TransformChannel channel_;
    OffsetPathBuilder builder_;
    std::vector<Vector3> points_;
    Vector3 startVector_;
    Quaternion startRotation_;
};

}  // namespace engine::detail
