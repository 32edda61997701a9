#pragma once
// Internal: the component part the two skeletal-animation forms share: a SkeletonPlayer that the render
// system advances while the component is enabled on an active object.
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonPlayer.h"

namespace engine::detail {

template <class Base>
class SkeletonHost : public Base {
public:
    SkeletonPlayer& Player() { return player_; }
    const SkeletonPlayer& Player() const { return player_; }
    AnimationState& State() { return player_.State(); }
    const AnimationState& State() const { return player_.State(); }

protected:
    SkeletonHost() = default;
    SkeletonHost(Ref<SkeletonData> data, std::string startingAnimation, bool startingLoop)
        : player_(std::move(data), std::move(startingAnimation), startingLoop) {}

    void OnCreate() override { player_.Initialize(); }
    void OnEnable() override { RenderSystem::Get().Register(*this, player_); }
    void OnDisable() override {
        if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
    }

private:
    SkeletonPlayer player_;
};

}  // namespace engine::detail
