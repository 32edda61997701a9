#pragma once
// Small self-running effects of the UI kit. Main thread only.
//
//   WhiteFrameEffect       Show(onCompleted): the frame at scale 1 and alpha 1, the effect's object
//                          active; after delayTime (unscaled) the frame fades to 0 over duration
//                          (unscaled) while it grows to 1.2 over duration (game time); onCompleted when
//                          the growth ends
//   AutoStartShinyEffect   while active, a shine sweep of `duration` every `deltaCall` seconds
//                          (unscaled), forever; a fresh activation first puts the shine back at its start
//   ScrollBG               each frame the material's main texture offset = game time x scrollSpeed x
//                          origin (the image's own material when none is set at its first frame)
//   TouchFX                each frame the primary pointer goes down: moves to its point in the world
//                          (main camera, z = 0) and plays the particles on its object
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiMaterial.h"

namespace engine {
class Image;
class UiShine;
}  // namespace engine

class WhiteFrameEffect final : public engine::Component {
public:
    engine::Ref<engine::Image> frame;
    float delayTime = 0.0f;
    float duration = 0.3f;

    void Show(std::function<void()> onCompleted = {});
    void PlayEffect(float delay, float fadeDuration, std::function<void()> onCompleted);

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Kill();
    engine::TweenHandle delay_;
    engine::TweenHandle fade_;
    engine::TweenHandle grow_;
};

class AutoStartShinyEffect final : public engine::Component {
public:
    engine::Ref<engine::UiShine> shine;  // null: the shine on this object
    float duration = 1.0f;
    float deltaCall = 3.0f;

    bool IsLooping() const { return loop_.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::TweenHandle loop_;
};

class ScrollBG final : public engine::Component {
public:
    float scrollSpeed = 0.5f;
    engine::Vector2 origin{1.0f, 1.0f};
    engine::UiMaterialRef mat;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

class TouchFX final : public engine::Component {
protected:
    void OnUpdate() override;
};
