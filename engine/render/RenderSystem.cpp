/*
 * Keeps lists of enabled animators, skeletons, particle systems and trails, and drives them once
 * per frame. Register and Unregister edit the lists, while OnAfterUpdate and OnRender walk copies
 * of them, so a callback may register or unregister components in the middle of a pass. Dead
 * references left in a list are dropped after its walk.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonPlayer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Registering the same item twice leaves one entry, so it is not stepped twice in a frame.
template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
    std::erase(list, Ref<T>(&item));
}

// Walks a snapshot; items that died or stopped being active and enabled meanwhile are skipped, and dead
// entries are dropped afterwards. The snapshot goes into `snapshot`, kept for its storage.
template <class T, class F>
void Pass(std::vector<Ref<T>>& list, std::vector<Ref<T>>& snapshot, F&& step) {
    snapshot.assign(list.begin(), list.end());
    for (const Ref<T>& ref : snapshot) {
        // Resolved just before its step, because an earlier step in this walk may have destroyed
        // or disabled the item.
        T* item = ref.Get();
        if (item != nullptr && item->IsActiveAndEnabled()) step(*item);
    }
    snapshot.clear();
    // Drops only dead entries; a live but disabled item stays until Unregister removes it.
    std::erase_if(list, [](const Ref<T>& r) { return !r.IsAlive(); });
}

}  // namespace

RenderSystem& RenderSystem::Get() {
    return Engine::Instance().GetSystem<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    return Engine::Exists() ? Engine::Instance().FindSystem<RenderSystem>() : nullptr;
}

RenderSystem::RenderSystem() = default;

void RenderSystem::Register(Animator& animator) {
    Add(animators_, animator);
}
void RenderSystem::Unregister(Animator& animator) {
    Remove(animators_, animator);
}
void RenderSystem::Register(ParticleSystem& system) {
    Add(particles_, system);
}
void RenderSystem::Unregister(ParticleSystem& system) {
    Remove(particles_, system);
}
void RenderSystem::Register(TrailRenderer& trail) {
    Add(trails_, trail);
}
void RenderSystem::Unregister(TrailRenderer& trail) {
    Remove(trails_, trail);
}

// Entries are keyed by host alone: a second call for a registered host returns early and keeps the
// first player.
void RenderSystem::Register(Component& host, SkeletonPlayer& player) {
    const Ref<Component> ref(&host);
    for (const SkeletonEntry& e : skeletons_)
        if (e.host == ref) return;
    skeletons_.push_back({ref, &player});
}

void RenderSystem::Unregister(Component& host) {
    const Ref<Component> ref(&host);
    std::erase_if(skeletons_, [&](const SkeletonEntry& e) { return e.host == ref; });
}

void RenderSystem::OnAfterUpdate() {
    const float scaled = Time::Delta();
    const float unscaled = Time::UnscaledDelta();

    Pass(animators_, animatorSnapshot_, [&](Animator& a) {
        a.Update(a.UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    });

    skeletonSnapshot_.assign(skeletons_.begin(), skeletons_.end());
    for (const SkeletonEntry& e : skeletonSnapshot_) {
        Component* host = e.host.Get();
        // The player pointer is followed only after the host is known to be alive, since the host
        // owns it.
        if (host != nullptr && host->IsActiveAndEnabled()) e.player->Advance(scaled, unscaled);
    }
    skeletonSnapshot_.clear();
    std::erase_if(skeletons_, [](const SkeletonEntry& e) { return !e.host.IsAlive(); });

    Pass(particles_, particleSnapshot_, [&](ParticleSystem& p) {
        p.Simulate(p.Main().useUnscaledTime ? unscaled : scaled);
        // Follows the system's own step, so a stop that becomes pending in Simulate is delivered
        // in the same frame.
        p.DeliverStopped();
    });
}

void RenderSystem::OnRender() {
    // Read once, so all trails sampled in this pass share one timestamp.
    const double now = Time::NowAsDouble();
    Pass(trails_, trailSnapshot_, [&](TrailRenderer& t) { t.Sample(now); });
}

}  // namespace engine
