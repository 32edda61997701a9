#pragma once
// SkeletalAnimation: a skeleton drawn in world space (sorted like any renderer). See SkeletonPlayer for
// how it advances and AnimationState for the tracks.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/detail/SkeletonHost.h"

namespace engine {

class SkeletalAnimation final : public detail::SkeletonHost<Renderer> {
public:
    SkeletalAnimation() = default;
    explicit SkeletalAnimation(Ref<SkeletonData> data, std::string startingAnimation = {},
                               bool startingLoop = false)
        : SkeletonHost(std::move(data), std::move(startingAnimation), startingLoop) {}

    bool HasContent() const override { return Player().Data().IsAlive(); }
};

}  // namespace engine
