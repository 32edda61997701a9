#pragma once
// SkeletonPlayer: what the two skeletal-animation components share: the skeleton data, its skin, the
// animation state and how it advances. The render system's animation pass advances it once per frame
// (after OnUpdate, before OnLateUpdate) by the scaled frame delta, or the unscaled one, times TimeScale;
// the state's callbacks fire there.
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/AnimationState.h"
#include "engine/render/SkeletonData.h"

namespace engine {

class SkeletonPlayer {
public:
    SkeletonPlayer() = default;
    SkeletonPlayer(Ref<SkeletonData> data, std::string startingAnimation, bool startingLoop);
    // Copies the settings; the copy's state starts empty (the starting animation is applied again).
    SkeletonPlayer(const SkeletonPlayer& other);
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    const Ref<SkeletonData>& Data() const { return state_.Data(); }
    // Clears the tracks and uses the new data.
    void SetData(Ref<SkeletonData> data);
    AnimationState& State() { return state_; }
    const AnimationState& State() const { return state_; }

    const std::string& Skin() const { return skin_; }
    // False (with an error logged) when the skeleton has no such skin; the skin is unchanged then.
    bool SetSkin(std::string_view name);
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    // Played on track 0 when the component is created (empty: nothing).
    const std::string& StartingAnimation() const { return startingAnimation_; }
    bool StartingLoop() const { return startingLoop_; }
    void SetStartingAnimation(std::string name, bool loop);

    // Applies the starting animation once (the components call it from OnCreate).
    void Initialize();
    // One frame: the state advances by the chosen delta times TimeScale.
    void Advance(float scaledDelta, float unscaledDelta);

private:
    AnimationState state_;
    std::string skin_{SkeletonData::kDefaultSkin};
    float timeScale_ = 1.0f;
    bool unscaledTime_ = false;
    Color color_ = Color::White();
    std::string startingAnimation_;
    bool startingLoop_ = false;
    bool initialized_ = false;
};

}  // namespace engine
