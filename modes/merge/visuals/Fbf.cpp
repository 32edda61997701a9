/*
 * Plays sprite frames on a timed routine, and can stretch its object into a beam between two
 * points. Play requests go through ForcePlay, which replaces the running routine; a play ends in
 * Finish, by running out or through EndEffect, and Finish may recycle the object. With ForceTarget
 * set, OnUpdate also keeps the object on target, turned toward targetEnd.
 */
#include "modes/merge/visuals/Fbf.h"

#include <cmath>

#include "engine/math/Quaternion.h"

#include "engine/CloneMap.h"
#include "engine/Random.h"
#include "engine/Waits.h"
#include "engine/render/SpriteView.h"
#include "framework/qv/PoolExtensions.h"

void Fbf::OnCloned(const engine::CloneMap& map) {
    icon = map.Map(icon);
    target = map.Map(target);
    targetEnd = map.Map(targetEnd);
}

void Fbf::OnUpdate() {
    if (!ForceTarget) return;
    const engine::SceneObject* from = target.Get();
    const engine::SceneObject* to = targetEnd.Get();
    if (from == nullptr || to == nullptr) return;
    GetTransform().SetPosition(from->GetTransform().Position());
    TurnToward(to->GetTransform().Position());
}

void Fbf::TurnToward(engine::Vector3 point) {
    const engine::Vector3 at = GetTransform().Position();
    // The extra 90 degrees aims the object's local down axis at the point: a point straight below
    // gives 0, one to the right gives 90.
    const float degrees = std::atan2(point.y - at.y, point.x - at.x) * 57.29578f + 90.0f;
    GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void Fbf::SetTarget(engine::Ref<engine::SceneObject> from, engine::Ref<engine::SceneObject> to) {
    target = std::move(from);
    targetEnd = std::move(to);
}

void Fbf::SetTarget(engine::Vector3 start, engine::Vector3 end, float duration) {
    // Activated first, because ForcePlay starts nothing on an inactive object.
    Owner().SetActive(true);
    GetTransform().SetPosition(start);
    TurnToward(end);
    engine::Vector3 scale = GetTransform().LocalScale();
    // Stretches the length only: points 4.1 apart give a y scale of 0.5.
    scale.y = engine::Vector2{end.x - start.x, end.y - start.y}.Magnitude() / kBeamUnitLength;
    GetTransform().SetLocalScale(scale);
    deltaTime = kBeamFrameSeconds;
    lifeTime = duration;
    ForcePlay();
}

void Fbf::OnEnable() {
    if (autoPlay) ForcePlay();
}

void Fbf::OnDisable() {
    doing = false;
}

void Fbf::ForcePlay() {
    doing = false;
    StopRoutine(routine_);
    if (Owner().ActiveInHierarchy()) routine_ = StartRoutine(Animate(), "Fbf");
}

void Fbf::StartEffect(float life, float delta) {
    lifeTime = life;
    deltaTime = delta;
    ForcePlay();
}

void Fbf::EndEffect() {
    // doing is true once a play has finished, so a late call does not recycle the object twice.
    if (doing) return;
    StopRoutine(routine_);
    Finish();
}

void Fbf::Init() {
    if (engine::SpriteView* renderer = icon.Get(); renderer != nullptr && !frames.empty())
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
        // Wraps to the first frame, and also holds the index at 0 when there are no frames, where
        // only the time runs.
        if (index >= frames.size()) index = 0;
        if (engine::SpriteView* renderer = icon.Get(); renderer != nullptr && !frames.empty())
            renderer->SetSprite(frames[index]);
        remaining -= deltaTime;
        co_await engine::WaitSeconds{deltaTime};
        if (deltaWaitTime > 0.0f) {
            remaining -= deltaWaitTime;
            co_await engine::WaitSeconds{deltaWaitTime};
        }
        // A random draw may repeat the frame just shown.
        index = random && !frames.empty()
                    ? static_cast<size_t>(engine::Random::Range(0, static_cast<int>(frames.size())))
                    : index + 1;
    }
    Finish();
}
