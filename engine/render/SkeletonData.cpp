/*
 * Stores a skeleton's animations and skins and looks them up by name with linear searches. The Add
 * and Set methods return the object so that calls can be chained, and a rejected animation leaves
 * the data unchanged.
 */
#include "engine/render/SkeletonData.h"

#include <algorithm>

#include "engine/Assert.h"

namespace engine {

SkeletonData::SkeletonData(std::string name) {
    SetName(std::move(name));
}

SkeletonData& SkeletonData::AddAnimation(std::string name, float durationSeconds,
                                         std::vector<SkeletonEvent> events) {
    if (!ENGINE_CHECK(FindAnimation(name) == nullptr, "skeleton animation names must be unique"))
        return *this;
    if (!ENGINE_CHECK(durationSeconds >= 0.0f, "a skeleton animation's duration cannot be negative"))
        return *this;
    // The stable sort keeps events with equal times in the order they were given.
    std::stable_sort(events.begin(), events.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    // Growing the vector can move its elements, so pointers obtained earlier from FindAnimation
    // must not be kept across this call.
    animations_.push_back({std::move(name), durationSeconds, std::move(events)});
    return *this;
}

SkeletonData& SkeletonData::AddSkin(std::string name) {
    if (!HasSkin(name)) skins_.push_back(std::move(name));
    return *this;
}

SkeletonData& SkeletonData::SetDefaultMix(float seconds) {
    defaultMix_ = std::max(0.0f, seconds);
    return *this;
}

const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimationInfo& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

SkeletonAnimationReference::SkeletonAnimationReference(Ref<SkeletonData> skeleton, std::string animationName)
    : skeleton_(std::move(skeleton)), animationName_(std::move(animationName)) {
    // Reads the member, because the parameter has already been moved from.
    SetName(animationName_);
}

const SkeletonAnimationInfo* SkeletonAnimationReference::Animation() const {
    // Looks the animation up afresh each time, so one added to the skeleton later is still found.
    const SkeletonData* data = skeleton_.Get();
    return data == nullptr ? nullptr : data->FindAnimation(animationName_);
}

}  // namespace engine
