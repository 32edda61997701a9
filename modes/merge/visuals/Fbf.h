#pragma once
// Fbf: a frame-by-frame sprite animator. It shows `frames` on `icon` one after another, `deltaTime`
// seconds of game time each (plus `deltaWaitTime` after each when set), for `lifeTime` seconds; at the
// end it stops (doing) and, with `recycle`, returns its object to the Qv pool. An animated ball style
// uses one with a long life and no recycle, so the animation lasts while the ball lives. Main thread
// only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteView;
}

class Fbf final : public engine::Component {
public:
    engine::Ref<engine::SpriteView> icon;
    std::vector<engine::SpriteRef> frames;
    float deltaTime = 0.05f;
    float lifeTime = 1.0f;
    float deltaWaitTime = 0.0f;
    bool recycle = true;
    bool autoPlay = false;
    bool random = false;
    bool doing = false;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> targetEnd;
    bool ForceTarget = false;

    static constexpr float kBeamUnitLength = 8.2f;
    static constexpr float kBeamFrameSeconds = 0.02f;
    static constexpr float kBeamSeconds = 0.5f;

    // Restarts the animation from its first frame (when the object is active in the hierarchy).
    void ForcePlay();
    void StartEffect(float life, float delta);
    // Stops it (unless it already ended) and recycles the object when `recycle`.
    void EndEffect();
    void SetFrame(const std::vector<engine::SpriteRef>& list) { frames = list; }
    // Shows the first frame.
    void Init();
    void SetTarget(engine::Ref<engine::SceneObject> from, engine::Ref<engine::SceneObject> to);
    void SetTarget(engine::Vector3 start, engine::Vector3 end, float duration = kBeamSeconds);

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    engine::Routine Animate();
    void Finish();
    void TurnToward(engine::Vector3 point);

    engine::RoutineHandle routine_;
};
