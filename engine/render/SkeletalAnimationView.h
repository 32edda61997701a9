#pragma once
// SkeletalAnimationView: the canvas (UI graphic) form of a skeletal animation. The UI canvas draws and
// raycasts it as a graphic of its object (colour and raycast target here); its animation advances
// exactly as the world-space SkeletalAnimation does.
#include <string>

#include "engine/Component.h"
#include "engine/render/detail/SkeletonHost.h"

namespace engine {

class SkeletalAnimationView final : public detail::SkeletonHost<Component> {
public:
    SkeletalAnimationView() = default;
    explicit SkeletalAnimationView(Ref<SkeletonData> data, std::string startingAnimation = {},
                                   bool startingLoop = false)
        : SkeletonHost(std::move(data), std::move(startingAnimation), startingLoop) {}

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

private:
    bool raycastTarget_ = false;
};

}  // namespace engine
