/*
 * Wraps an AnimationState with playback settings and drives it: Initialize starts the chosen
 * animation once, then each Advance turns a frame delta into the state's step. Changing the
 * starting animation after Initialize leaves the running tracks alone, but copies made later
 * inherit it.
 */
#include "engine/render/SkeletonPlayer.h"

#include "engine/Log.h"

namespace engine {

SkeletonPlayer::SkeletonPlayer(Ref<SkeletonData> data, std::string startingAnimation, bool startingLoop)
    : state_(std::move(data)),
      startingAnimation_(std::move(startingAnimation)),
      startingLoop_(startingLoop) {}

// initialized_ is not copied, so the copy's own Initialize still plays the starting animation.
SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : state_(other.state_.Data()),
      skin_(other.skin_),
      timeScale_(other.timeScale_),
      unscaledTime_(other.unscaledTime_),
      color_(other.color_),
      startingAnimation_(other.startingAnimation_),
      startingLoop_(other.startingLoop_) {
    state_.SetTimeScale(other.state_.TimeScale());
}

void SkeletonPlayer::SetData(Ref<SkeletonData> data) {
    state_.SetData(std::move(data));
    // The old skin name may not exist in the new skeleton, so the choice falls back to the
    // default.
    skin_ = std::string(SkeletonData::kDefaultSkin);
}

bool SkeletonPlayer::SetSkin(std::string_view name) {
    const SkeletonData* data = Data().Get();
    if (data == nullptr || !data->HasSkin(name)) {
        Log::Error("SkeletonPlayer: the skeleton " +
                   (data == nullptr ? std::string("(none)") : "\"" + data->Name() + "\"") +
                   " has no skin \"" + std::string(name) + "\"");
        return false;
    }
    skin_ = std::string(name);
    return true;
}

void SkeletonPlayer::SetStartingAnimation(std::string name, bool loop) {
    startingAnimation_ = std::move(name);
    startingLoop_ = loop;
}

void SkeletonPlayer::Initialize() {
    if (initialized_) return;
    // Set before SetAnimation, whose start callbacks may call back into this player.
    initialized_ = true;
    if (!startingAnimation_.empty()) (void)state_.SetAnimation(0, startingAnimation_, startingLoop_);
}

void SkeletonPlayer::Advance(float scaledDelta, float unscaledDelta) {
    const float delta = (unscaledTime_ ? unscaledDelta : scaledDelta) * timeScale_;
    // A negative product becomes 0: a TimeScale of -1 holds the pose instead of playing backwards.
    state_.Update(delta > 0.0f ? delta : 0.0f);
}

}  // namespace engine
