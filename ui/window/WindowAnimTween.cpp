/*
 * Drives a window's opening and closing by tweening alpha and scale. Each tween kind turns an
 * animated call into target values for Play, which replaces the running tweens and reports once
 * the new ones have ended. The immediate calls write the pose themselves, after KillCurrent,
 * because a tween left running would overwrite it on a later frame. The bridge holds no tween: it
 * forwards to another component, or just shows or hides the window object when it has no usable
 * target.
 */
#include "ui/window/WindowAnimTween.h"

#include <memory>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/window/Window.h"

namespace Nimbo::WindowSystem {

using engine::AnimationCurve;
using engine::CanvasGroup;
using engine::Tweens;

// ---- shared ----

WindowAnimTweenBase::WindowAnimTweenBase(const WindowAnimTweenBase& other)
    : WindowAnim(other), canvasGroup(other.canvasGroup), content(other.content) {}

// The copy constructor takes over the original's references but not its tween handles, so a clone
// starts with nothing running. Without the mapping here it would animate the original's group and
// content.
void WindowAnimTweenBase::OnCloned(const engine::CloneMap& map) {
    canvasGroup = map.Map(canvasGroup);
    content = map.Map(content);
}

void WindowAnimTweenBase::OnDestroy() {
    KillCurrent();
}

void WindowAnimTweenBase::KillCurrent() {
    fade_.Kill(false);
    scale_.Kill(false);
    fade_ = {};
    scale_ = {};
}

void WindowAnimTweenBase::SetAlpha(float alpha) {
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void WindowAnimTweenBase::SetScale(float scale) {
    if (engine::RectTransform* rect = content.Get()) rect->GetTransform().SetLocalScale(engine::Vector3::One() * scale);
}

void WindowAnimTweenBase::Play(float duration, bool ignoreTimeScale, std::optional<float> alpha,
                               std::optional<float> scale, std::function<void()> onFinished,
                               const AnimationCurve* scaleCurve, bool alphaSine) {
    KillCurrent();
    CanvasGroup* group = canvasGroup.Get();
    engine::RectTransform* rect = content.Get();
    const bool fade = alpha.has_value() && group != nullptr;
    const bool grow = scale.has_value() && rect != nullptr;
    // With nothing to tween, onFinished runs inside this call, before Open or Close has returned,
    // so the caller must be ready for it by then.
    if (!fade && !grow) {
        if (onFinished) onFinished();
        return;
    }
    // Both tweens have one duration on one clock; the last to end reports.
    auto remaining = std::make_shared<int>((fade ? 1 : 0) + (grow ? 1 : 0));
    const engine::Ref<WindowAnimTweenBase> self(this);
    // Each tween gets its own copy of this callback, which is why the count is shared. With fade
    // and scale it starts at 2: the first end makes it 1 and returns, the second makes it 0 and
    // goes on. With a single tween it starts at 1 and the first end reports.
    auto done = [self, remaining, onFinished] {
        if (--*remaining > 0) return;
        if (WindowAnimTweenBase* anim = self.Get()) {
            // The handles are emptied before onFinished, which may start the next animation on
            // this component. Clearing them afterwards would forget the tweens Play had just
            // stored, and KillCurrent could no longer stop them.
            anim->fade_ = {};
            anim->scale_ = {};
        }
        if (onFinished) onFinished();
    };
    if (fade) {
        engine::Tween t = Tweens::To(*group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, *alpha, duration)
                              .SetIgnoreTimeScale(ignoreTimeScale)
                              .OnComplete(done);
        if (alphaSine) t.SetEase(engine::Ease::InOutSine);
        fade_ = t;
    }
    if (grow) {
        engine::Tween t =
            Tweens::Scale(rect->GetTransform(), *scale, duration).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(done);
        if (scaleCurve != nullptr) t.SetEase(*scaleCurve);
        scale_ = t;
    }
}

// ---- fade ----

void WindowAnimTweenFade::Open(Window&, float duration, bool ignoreTimeScale, const WindowParametersPtr&,
                               std::function<void()> onFinished) {
    Play(duration, ignoreTimeScale, 1.0f, std::nullopt, std::move(onFinished));
}

void WindowAnimTweenFade::OpenImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetAlpha(1.0f);
}

void WindowAnimTweenFade::Close(Window&, float duration, bool ignoreTimeScale, const WindowParametersPtr&,
                                std::function<void()> onFinished) {
    Play(duration, ignoreTimeScale, 0.0f, std::nullopt, std::move(onFinished));
}

void WindowAnimTweenFade::CloseImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetAlpha(0.0f);
}

// ---- fade and mirrored scale ----

void WindowAnimTweenFadeAndScaleMirror::Open(Window&, float duration, bool ignoreTimeScale,
                                             const WindowParametersPtr&, std::function<void()> onFinished) {
    Play(duration, ignoreTimeScale, 1.0f, normalScale, std::move(onFinished));
}

void WindowAnimTweenFadeAndScaleMirror::OpenImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetAlpha(1.0f);
    SetScale(normalScale);
}

void WindowAnimTweenFadeAndScaleMirror::Close(Window&, float duration, bool ignoreTimeScale,
                                              const WindowParametersPtr&, std::function<void()> onFinished) {
    Play(duration, ignoreTimeScale, 0.0f, minScale, std::move(onFinished));
}

void WindowAnimTweenFadeAndScaleMirror::CloseImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetAlpha(0.0f);
    SetScale(minScale);
}

// ---- fade and growing scale ----

void WindowAnimTweenFadeAndScaleUp::Open(Window& window, float duration, bool ignoreTimeScale,
                                         const WindowParametersPtr&, std::function<void()> onFinished) {
    KillCurrent();
    const WindowState pre = window.GetPreWindowState();
    // From any other previous state the tween goes on from the current pose: alpha 0.5 and scale
    // 1.05 left by an interrupted close run to 1 and 1.0 without a jump.
    if (pre == WindowState::Closed || pre == WindowState::Null) {
        SetAlpha(0.0f);
        SetScale(minScale);
    }
    Play(duration, ignoreTimeScale, 1.0f, normalScale, std::move(onFinished));
}

void WindowAnimTweenFadeAndScaleUp::OpenImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetAlpha(1.0f);
    SetScale(normalScale);
}

void WindowAnimTweenFadeAndScaleUp::Close(Window& window, float duration, bool ignoreTimeScale,
                                          const WindowParametersPtr&, std::function<void()> onFinished) {
    KillCurrent();
    const WindowState pre = window.GetPreWindowState();
    // The same rule as in Open, the other way round: after an interrupted open the pose is kept,
    // so a window at alpha 0.3 fades out from 0.3 instead of flashing to 1 first.
    if (pre == WindowState::Opened || pre == WindowState::Null) {
        SetAlpha(1.0f);
        SetScale(normalScale);
    }
    Play(duration, ignoreTimeScale, 0.0f, maxScale, std::move(onFinished));
}

void WindowAnimTweenFadeAndScaleUp::CloseImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetAlpha(0.0f);
    // Close ends at maxScale, this at 0. Open writes minScale over either value when the previous
    // state is Closed or Null.
    SetScale(0.0f);
}

// ---- ping-pong ----

AnimationCurve WindowAnimTweenPingPong::DefaultOpenCurve() {
    // Each key is a share of the duration and a share of the way. From scale 0.22146 to 1 the way
    // is 0.77854, so the peak gives 0.22146 + 0.77854 * 1.144847, about 1.113, and the dip at 0.95
    // gives about 0.961.
    return AnimationCurve{{0.0f, 0.0f}, {0.5714f, 1.144847f}, {0.8f, 0.95f}, {1.0f, 1.0f}};
}

AnimationCurve WindowAnimTweenPingPong::DefaultCloseCurve() {
    // The open curve turned round: a key (t, v) there is (1 - t, 1 - v) here, so (0.8, 0.95)
    // becomes (0.2, 0.05). The scale passes 0.961 and then 1.113, the open's values backwards.
    // Changing one curve alone breaks this symmetry.
    return AnimationCurve{{0.0f, 0.0f}, {0.2f, 0.05f}, {0.4286f, -0.144847f}, {1.0f, 1.0f}};
}

void WindowAnimTweenPingPong::Open(Window&, float duration, bool ignoreTimeScale, const WindowParametersPtr&,
                                   std::function<void()> onFinished) {
    // No start pose is written, so the bounce depends on the current scale: from kClosedScale the
    // way is 0.77854 long, but from 1 it is zero and only the alpha can move.
    Play(duration, ignoreTimeScale, 1.0f, 1.0f, std::move(onFinished), &openCurve, true);
}

void WindowAnimTweenPingPong::OpenImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetScale(1.0f);
    SetAlpha(1.0f);
}

void WindowAnimTweenPingPong::Close(Window&, float duration, bool ignoreTimeScale, const WindowParametersPtr&,
                                    std::function<void()> onFinished) {
    Play(duration, ignoreTimeScale, 0.0f, kClosedScale, std::move(onFinished), &closeCurve, true);
}

void WindowAnimTweenPingPong::CloseImmediate(Window&, const WindowParametersPtr&) {
    KillCurrent();
    SetScale(kClosedScale);
    SetAlpha(0.0f);
}

// ---- bridge ----

void WindowAnimBridge::OnCloned(const engine::CloneMap& map) {
    windowAnim = map.Map(windowAnim);
}

// The reference accepts any component, so only the dynamic_cast can tell whether it implements
// IWindowAnim. The check, and its log line, is repeated for each forwarded call.
IWindowAnim* WindowAnimBridge::Target() {
    engine::Component* component = windowAnim.Get();
    if (component == nullptr) {
        engine::Log::Error("behaviourExecuteAnim null", &Owner());
        return nullptr;
    }
    auto* target = dynamic_cast<IWindowAnim*>(component);
    if (target == nullptr) engine::Log::Error("behaviourExecuteAnim not implement from IWindowAnim", &Owner());
    return target;
}

void WindowAnimBridge::Open(Window& window, float duration, bool ignoreTimeScale,
                            const WindowParametersPtr& parameters, std::function<void()> onFinished) {
    if (IWindowAnim* target = Target()) {
        target->Open(window, duration, ignoreTimeScale, parameters, std::move(onFinished));
        return;
    }
    window.GetWindowObject().SetActive(true);
    // Reported as finished: otherwise the window would stay Opening and refuse every later request.
    if (onFinished) onFinished();
}

void WindowAnimBridge::OpenImmediate(Window& window, const WindowParametersPtr& parameters) {
    if (IWindowAnim* target = Target()) {
        target->OpenImmediate(window, parameters);
        return;
    }
    window.GetWindowObject().SetActive(true);
}

void WindowAnimBridge::Close(Window& window, float duration, bool ignoreTimeScale,
                             const WindowParametersPtr& parameters, std::function<void()> onFinished) {
    if (IWindowAnim* target = Target()) {
        target->Close(window, duration, ignoreTimeScale, parameters, std::move(onFinished));
        return;
    }
    // The object is hidden before onFinished runs, so the callback already finds it inactive.
    window.GetWindowObject().SetActive(false);
    if (onFinished) onFinished();
}

void WindowAnimBridge::CloseImmediate(Window& window, const WindowParametersPtr& parameters) {
    if (IWindowAnim* target = Target()) {
        target->CloseImmediate(window, parameters);
        return;
    }
    window.GetWindowObject().SetActive(false);
}

}  // namespace Nimbo::WindowSystem
