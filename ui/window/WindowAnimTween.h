#pragma once
// The tween-based window animations, and the bridge to another component's animation.
//
// Each tween kind holds at most one running tween: every animated call kills it without completing it
// (its onFinished never runs) and starts the new one from the current pose, over `duration` seconds on
// the unscaled clock with ignoreTimeScale; at completion the tween is forgotten and onFinished runs. The
// immediate calls kill it too and set the pose. Fades act on `canvasGroup`'s alpha, scales on
// `content`'s uniform local scale; a kind whose group or content is missing animates what it has (and
// completes at once with neither).
//
//   kind                     open                           close
//   Fade                     alpha -> 1                     alpha -> 0
//   FadeAndScaleMirror       alpha -> 1, scale -> normal    alpha -> 0, scale -> min
//   FadeAndScaleUp           from Closed/Null first alpha 0 from Opened/Null first alpha 1, scale
//                            and scale min; then alpha -> 1 normal; then alpha -> 0, scale -> max
//                            and scale -> normal            (immediate close: alpha 0, scale 0)
//   PingPong                 scale -> 1 by openCurve,       scale -> 0.22146 by closeCurve, alpha -> 0
//                            alpha -> 1 (sine in-out)       (sine in-out)
// Eases not named are the tween engine's default. Main thread only.
#include <functional>
#include <optional>

#include "engine/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "ui/window/WindowAnim.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Nimbo::WindowSystem {

// Shared state of the tween kinds: the running tween and the two targets.
class WindowAnimTweenBase : public WindowAnim {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> content;

    bool IsAnimating() const { return fade_.IsActive() || scale_.IsActive(); }

protected:
    WindowAnimTweenBase() = default;
    WindowAnimTweenBase(const WindowAnimTweenBase& other);
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

    void KillCurrent();
    void SetAlpha(float alpha);
    void SetScale(float scale);
    // Runs the fade (when `alpha` is set and there is a group) and the scale (when `scale` is set and
    // there is content) together; onFinished when both ended. `scaleCurve` eases the scale when not
    // empty; `alphaSine` eases the fade with sine in-out.
    void Play(float duration, bool ignoreTimeScale, std::optional<float> alpha, std::optional<float> scale,
              std::function<void()> onFinished, const engine::AnimationCurve* scaleCurve = nullptr,
              bool alphaSine = false);

private:
    // The running animation: up to two tweens of one duration on one clock.
    engine::TweenHandle fade_;
    engine::TweenHandle scale_;
};

class WindowAnimTweenFade final : public WindowAnimTweenBase {
public:
    void Open(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const WindowParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const WindowParametersPtr& parameters) override;
};

class WindowAnimTweenFadeAndScaleMirror final : public WindowAnimTweenBase {
public:
    float minScale = 0.9f;
    float normalScale = 1.0f;

    void Open(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const WindowParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const WindowParametersPtr& parameters) override;
};

class WindowAnimTweenFadeAndScaleUp final : public WindowAnimTweenBase {
public:
    float minScale = 0.9f;
    float normalScale = 1.0f;
    float maxScale = 1.1f;

    void Open(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const WindowParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const WindowParametersPtr& parameters) override;
};

class WindowAnimTweenPingPong final : public WindowAnimTweenBase {
public:
    static constexpr float kClosedScale = 0.22146f;
    // Keys with zero slope: the open overshoots by 14.5 % of the way, dips under and settles; the close
    // starts to shrink, swells back past the open size by 14.5 % of the way, then shrinks.
    static engine::AnimationCurve DefaultOpenCurve();
    static engine::AnimationCurve DefaultCloseCurve();

    engine::AnimationCurve openCurve = DefaultOpenCurve();
    engine::AnimationCurve closeCurve = DefaultCloseCurve();

    void Open(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const WindowParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const WindowParametersPtr& parameters) override;
};

// Forwards the four calls to `windowAnim`, any component implementing IWindowAnim. Without one it logs
// "behaviourExecuteAnim null" (or "behaviourExecuteAnim not implement from IWindowAnim"), shows (open) or
// hides (close) the window object and reports the animated calls as finished, so the window still
// reaches Opened or Closed.
class WindowAnimBridge final : public WindowAnim {
public:
    engine::Ref<engine::Component> windowAnim;

    void Open(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const WindowParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const WindowParametersPtr& parameters) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    // The target, or null after logging why.
    IWindowAnim* Target();
};

}  // namespace Nimbo::WindowSystem
