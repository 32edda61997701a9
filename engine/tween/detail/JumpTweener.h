#pragma once
// Internal: a jump to a position. The position moves along the straight line from start to end while
// `jumps` arcs of `height` are added along the up axis (world up for world jumps, the parent's up for
// local ones); each arc is a parabola, so the object lands exactly on the end.
#include "engine/math/Vector3.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class JumpTweener final : public TweenCore {
public:
    JumpTweener(Transform& transform, bool local, Vector3 end, float height, int jumps,
                double durationSeconds);

protected:
    void Startup() override;
    void Apply(int loop, double loopTime, double fraction, bool fire) override;

private:
    Transform* transform_;
    bool local_;
    Vector3 param_;
    float height_;
    int jumps_;
    Vector3 start_;
    Vector3 end_;
};

}  // namespace engine::detail
