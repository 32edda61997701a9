#pragma once
// RenderSystem: the per-engine-instance state of engine_render and its frame slots.
//
// Frame slots (see engine/EngineSystem.h), system order kSystemOrder = 100, so it runs after systems of
// the default order 0 (tweens) in the same slot, and presenters should use an order above 100:
//   OnAfterUpdate  the animation pass, after OnUpdate and the routine pass, before OnLateUpdate:
//                  1. animators (Animator::Update with the scaled or unscaled frame delta),
//                  2. skeletal animations (their callbacks fire here),
//                  3. particle systems (stop callbacks and stop actions run here).
//   OnRender       trail renderers sample their object's world position (after OnLateUpdate).
//
// Iteration contract of every pass: a component takes part while it is enabled and its object is active
// in the hierarchy (registered from OnEnable to OnDisable). Each pass walks a snapshot taken when it
// starts: a component disabled or destroyed during the pass (by a callback, say) is skipped from then on;
// one enabled or added during the pass is first advanced in the next frame's pass.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Ref.h"
#include "engine/SortingLayers.h"

namespace engine {

class Animator;
class Component;
class ParticleSystem;
class SkeletonPlayer;
class TrailRenderer;

class RenderSystem final : public EngineSystem {
public:
    static constexpr int kSystemOrder = 100;

    // The instance of the current engine (created on first use).
    static RenderSystem& Get();
    // Null when none was created yet (no renderer or animation ever registered).
    static RenderSystem* Find();

    RenderSystem();

    void OnAfterUpdate() override;
    void OnRender() override;

    // --- registration (components call these from OnEnable / OnDisable) ---
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(Component& host, SkeletonPlayer& player);
    void Unregister(Component& host);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    void Register(TrailRenderer& trail);
    void Unregister(TrailRenderer& trail);

    size_t AnimatorCount() const { return animators_.size(); }
    size_t SkeletonCount() const { return skeletons_.size(); }
    size_t ParticleSystemCount() const { return particles_.size(); }

private:
    struct SkeletonEntry {
        Ref<Component> host;
        SkeletonPlayer* player;  // owned by host; used only while host is alive
    };

    std::vector<Ref<Animator>> animators_;
    std::vector<SkeletonEntry> skeletons_;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<TrailRenderer>> trails_;
    // Each pass walks a copy of its list (registrations may change during it); the copies' storage stays.
    std::vector<Ref<Animator>> animatorSnapshot_;
    std::vector<SkeletonEntry> skeletonSnapshot_;
    std::vector<Ref<ParticleSystem>> particleSnapshot_;
    std::vector<Ref<TrailRenderer>> trailSnapshot_;
};

}  // namespace engine
