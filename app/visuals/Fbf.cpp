/*
 * Swaps sprites on a timer inside one routine. ForcePlay starts the routine, and both its natural
 * end and EndEffect go through Finish, which sets doing; here doing means the run has ended, and
 * it makes a later EndEffect do nothing.
 */
#include "app/visuals/Fbf.h"

#include "engine/CloneMap.h"
#include "engine/Random.h"
#include "engine/Waits.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/qv/PoolExtensions.h"

void Fbf::OnCloned(const engine::CloneMap& map) {
    icon = map.Map(icon);
}

void Fbf::OnEnable() {
    if (autoPlay) ForcePlay();
}

void Fbf::OnDisable() {
    doing = false;
}

void Fbf::ForcePlay() {
    doing = false;
    // Two live routines would both swap the sprite and both reach Finish.
    StopRoutine(routine_);
    if (Owner().ActiveInHierarchy()) routine_ = StartRoutine(Animate(), "Fbf");
}

void Fbf::StartEffect(float life, float delta) {
    lifeTime = life;
    deltaTime = delta;
    ForcePlay();
}

void Fbf::EndEffect() {
    if (doing) return;
    StopRoutine(routine_);
    Finish();
}

void Fbf::Init() {
    if (engine::SpriteRenderer* renderer = icon.Get(); renderer != nullptr && !frames.empty())
        renderer->SetSprite(frames.front());
}

void Fbf::Finish() {
    doing = true;
    if (recycle) Qv::PoolExtensions::Recycle(engine::Ref<engine::SceneObject>(&Owner()));
}

engine::Routine Fbf::Animate() {
    float remaining = lifeTime;
    size_t index = 0;
    while (remaining > 0.0f) {
        // Wraps past the last frame. With no frames the index stays 0 and no sprite is set, but
        // the time still runs down to Finish.
        if (index >= frames.size()) index = 0;
        if (engine::SpriteRenderer* renderer = icon.Get(); renderer != nullptr && !frames.empty())
            renderer->SetSprite(frames[index]);
        remaining -= deltaTime;
        co_await engine::WaitSeconds{deltaTime};
        if (deltaWaitTime > 0.0f) {
            // The extra wait also uses up lifeTime: 1 s with 0.05 s for each wait shows about 10
            // frames, not 20.
            remaining -= deltaWaitTime;
            co_await engine::WaitSeconds{deltaWaitTime};
        }
        index = random && !frames.empty()
                    ? static_cast<size_t>(engine::Random::Range(0, static_cast<int>(frames.size())))
                    : index + 1;
    }
    Finish();
}
