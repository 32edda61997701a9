#pragma once
// ParabolBullet: the mover of a projectile. U05Shot flies from where the projectile is to where the
// target is at the shot (it does not follow a target that moves) along a Catmull-Rom curve through a
// middle point halfway across, three fifths of the way up or down, pushed 1.5 units to one side
// (none for a flight of zero length), over `time` seconds eased by `curve`, facing where it flies (its x
// axis along the path). At the end: the callback, then the mover's object hides and `destroyEffect`
// plays there. Shot is an older arc nothing calls in play. Main thread only.
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
}

class ParabolBullet final : public engine::Component {
public:
    static constexpr float kSideOffset = 1.5f;
    static constexpr int kPathResolution = 5;

    engine::Ref<engine::ParticleSystem> destroyEffect;  // optional
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::function<void()> onCompleted;
    float hig = 1.0f;  // the arc height of Shot

    void U05Shot(const engine::Transform& target, float time, std::function<void()> completed, bool left);
    void Shot(const engine::Transform& target, float time, std::function<void()> completed);

    // The middle point of a flight from `start` to `end`.
    static engine::Vector3 MiddlePoint(engine::Vector3 start, engine::Vector3 end, bool left);
    // The point at `fraction` (0 to 1) of the path's length along the Catmull-Rom curve through `points`.
    static engine::Vector3 PathPoint(const std::array<engine::Vector3, 3>& points, float fraction);

private:
    void Fly(const std::array<engine::Vector3, 3>& path, float time);
    void Complete(engine::Vector3 end);

    engine::Tween flight_;
};
