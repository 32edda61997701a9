#pragma once
// SkeletonData: what the skeletal-animation stand-in knows of a skeleton: its animations (name,
// duration, timed events) and skins. No bones or meshes: a presenter that draws skeletons brings its
// own data keyed by the same names. Built in code or registered as a resource.
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"

namespace engine {

struct SkeletonEvent {
    std::string name{};
    float time = 0.0f;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue{};
};

struct SkeletonAnimationInfo {
    std::string name{};
    float duration = 0.0f;                // seconds
    std::vector<SkeletonEvent> events{};  // by time
};

class SkeletonData final : public DataAsset {
public:
    static constexpr std::string_view kDefaultSkin = "default";

    explicit SkeletonData(std::string name = "Skeleton");

    // Adds an animation (events are sorted by time); a name used twice or a negative duration is misuse.
    SkeletonData& AddAnimation(std::string name, float durationSeconds,
                               std::vector<SkeletonEvent> events = {});
    SkeletonData& AddSkin(std::string name);
    // Seconds of blending when one animation replaces another on a track (the entry's default).
    SkeletonData& SetDefaultMix(float seconds);

    // Null when the skeleton has no animation of that name.
    const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;
    const std::vector<SkeletonAnimationInfo>& Animations() const { return animations_; }
    // Always holds "default" first.
    const std::vector<std::string>& Skins() const { return skins_; }
    bool HasSkin(std::string_view name) const;
    float DefaultMix() const { return defaultMix_; }

private:
    std::vector<SkeletonAnimationInfo> animations_;
    std::vector<std::string> skins_{std::string(kDefaultSkin)};
    float defaultMix_ = 0.0f;
};

// A reference to one animation of a skeleton, as designers keep them next to skeletal views.
class SkeletonAnimationReference final : public DataAsset {
public:
    SkeletonAnimationReference(Ref<SkeletonData> skeleton, std::string animationName);

    const Ref<SkeletonData>& Skeleton() const { return skeleton_; }
    const std::string& AnimationName() const { return animationName_; }
    // Null when the skeleton is gone or lacks the animation.
    const SkeletonAnimationInfo* Animation() const;

private:
    Ref<SkeletonData> skeleton_;
    std::string animationName_;
};

}  // namespace engine
