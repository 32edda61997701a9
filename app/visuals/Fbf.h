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
#include "engine/Sprite.h"

namespace engine {
class SpriteRenderer;
}

class Fbf final : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> icon;
    std::vector<engine::SpriteRef> frames;
    float deltaTime = 0.05f;
    float lifeTime = 1.0f;
    float deltaWaitTime = 0.0f;
    bool recycle = true;
    bool autoPlay = false;
    bool random = false;
    bool doing = false;

    // Restarts the animation from its first frame (when the object is active in the hierarchy).
    void ForcePlay();
    void StartEffect(float life, float delta);
    // Stops it (unless it already ended) and recycles the object when `recycle`.
    void EndEffect();
    void SetFrame(const std::vector<engine::SpriteRef>& list) { frames = list; }
    // Shows the first frame.
    void Init();

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Animate();
    void Finish();

    engine::RoutineHandle routine_;
};
