#pragma once
// SkeletalAnimationView: the canvas (UI graphic) form of a skeletal animation. It takes part in the UI
// canvas's drawing and raycasts as a graphic of its object (colour and raycast target here); its
// animation advances exactly as the world-space SkeletalAnimation does.
#include <string>

#include "engine/Component.h"
#include "engine/render/SkeletonPlayer.h"

namespace engine {

class SkeletalAnimationView final : public Component {
public:
    SkeletalAnimationView() = default;
    explicit SkeletalAnimationView(Ref<SkeletonData> data, std::string startingAnimation = {},
                                   bool startingLoop = false)
        : player_(std::move(data), std::move(startingAnimation), startingLoop) {}

    SkeletonPlayer& Player() { return player_; }
    const SkeletonPlayer& Player() const { return player_; }
    AnimationState& State() { return player_.State(); }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SkeletonPlayer player_;
    bool raycastTarget_ = false;
};

}  // namespace engine
