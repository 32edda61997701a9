#pragma once
// SkeletalAnimation: a skeleton drawn in world space (sorted like any renderer). See SkeletonPlayer for
// how it advances and AnimationState for the tracks.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SkeletonPlayer.h"

namespace engine {

class SkeletalAnimation final : public Renderer {
public:
    SkeletalAnimation() = default;
    explicit SkeletalAnimation(Ref<SkeletonData> data, std::string startingAnimation = {},
                               bool startingLoop = false)
        : player_(std::move(data), std::move(startingAnimation), startingLoop) {}

    SkeletonPlayer& Player() { return player_; }
    const SkeletonPlayer& Player() const { return player_; }
    AnimationState& State() { return player_.State(); }

    bool HasContent() const override { return player_.Data().IsAlive(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SkeletonPlayer player_;
};

}  // namespace engine
