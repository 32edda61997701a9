#pragma once
// Internal: rotations that add angles about axes (RotateMode::LocalAxisAdd / WorldAxisAdd). The angles
// are always an offset from the start rotation, so any size of turn is kept (-330 degrees turns the
// long way). Incremental loops keep adding.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class AxisRotationTweener final : public TweenCore {
public:
    AxisRotationTweener(Transform& transform, bool local, RotateMode mode, Vector3 angles,
                        double durationSeconds);

protected:
    void Startup() override;
    void Apply(int loop, double loopTime, double fraction, bool fire) override;

private:
    Transform* transform_;
    bool local_;
    bool aboutOwnAxes_;
    Vector3 angles_;
    Quaternion start_;
};

}  // namespace engine::detail
