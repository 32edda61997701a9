/*
 * Ties both skeletal components to the frame loop: creation initializes the player, and enabling
 * hands it to the RenderSystem, which advances it until the component is disabled.
 */
#include "engine/render/SkeletalAnimation.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletalAnimationView.h"

namespace engine {

void SkeletalAnimation::OnCreate() {
    player_.Initialize();
}

void SkeletalAnimation::OnEnable() {
    RenderSystem::Get().Register(*this, player_);
}

void SkeletalAnimation::OnDisable() {
    // Find, unlike Get, does not create a render system merely to unregister from it.
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

void SkeletalAnimationView::OnCreate() {
    player_.Initialize();
}

void SkeletalAnimationView::OnEnable() {
    RenderSystem::Get().Register(*this, player_);
}

void SkeletalAnimationView::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

}  // namespace engine
