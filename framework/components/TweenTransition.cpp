/*
 * Holds what the concrete tweens share: a subclass makes a tween and hands it to Launch, which
 * applies the settings and stores the handle that Stop later kills.
 */
#include "framework/components/TweenTransition.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Ref.h"

float TweenTransition::TotalDuration() const {
    // The huge value makes endless transitions sort ahead of ordinary finite ones in
    // TweenAnimation.
    if (settings_.loops <= 0) return 2147483648.0f;
    // The delay counts once, not per loop: duration 0.5, 2 loops and delay 0.25 give 1.25.
    return settings_.duration * static_cast<float>(settings_.loops) + settings_.delay;
}

void TweenTransition::Stop(bool onComplete) {
    tween_.Kill(onComplete);
}

engine::Tween TweenTransition::Configure(engine::Tween tween, std::function<void()> onCompleted) {
    tween.SetSpeedBased(settings_.speedBase);
    if (settings_.ignoreTimeScale) tween.SetIgnoreTimeScale();
    tween.SetDelay(settings_.delay);
    if (onCompleted) tween.OnComplete(std::move(onCompleted));
    // What is stored is a handle, so Stop reaches this tween; a tween started earlier is no longer
    // reachable through it.
    tween_ = tween;
    if (settings_.useCuver) {
        tween.SetEase(settings_.cuver);
    } else {
        tween.SetEase(settings_.ease);
    }
    if (settings_.loops != 1) tween.SetLoops(settings_.loops, settings_.loopType);
    return tween;
}

void TweenTransition::Launch(engine::Tween tween, std::string_view noTarget,
                             std::function<void()> onCompleted) {
    if (tween.IsNull()) {
        engine::Log::Error(noTarget, engine::Ref<engine::Object>(this));
        if (onCompleted) onCompleted();
        return;
    }
    (void)Configure(tween, std::move(onCompleted));
}

void TweenTransition::OnEnable() {
    // Restarting puts the target back at its start value on every enable, wherever the last run
    // left it.
    if (settings_.autoPlay) DoTransition(nullptr, true);
}

void TweenTransition::OnDisable() {
    if (settings_.autoHide) Stop(false);
}
