#pragma once
// TweenTransition: the base of the designer-set tween components (TweenFade, TweenScale). Each plays one
// tween of its target toward an end value with the settings below and keeps the handle of the tween it
// started last. TweenAnimation plays a group of them as one animation.
//
// Life: when the component becomes active and enabled with `autoPlay`, it plays from its start
// (DoTransition(nullptr, true)); when it stops being active and enabled with `autoHide`, its tween is
// killed without completing. A clone copies the settings, never the original's tween. Main thread only.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

class TweenTransition : public engine::Component {
public:
    // Set by the scene that places the component.
    struct Settings {
        float delay = 0.0f;     // seconds before the tween starts
        float duration = 0.5f;  // seconds, or units per second with speedBase
        bool speedBase = false;
        engine::Ease ease = engine::Ease::Linear;  // when the curve is not used
        bool useCuver = false;
        engine::AnimationCurve cuver;  // the ease when useCuver
        bool ignoreTimeScale = false;  // the unscaled clock
        bool autoPlay = false;
        bool autoHide = false;
        int loops = 1;  // -1: endless
        engine::LoopType loopType = engine::LoopType::Restart;
    };

    ~TweenTransition() override = default;

    const Settings& GetSettings() const { return settings_; }
    float Duration() const { return settings_.duration; }
    bool SpeedBase() const { return settings_.speedBase; }
    float Delay() const { return settings_.delay; }
    engine::Ease Ease() const { return settings_.ease; }
    bool UseCuver() const { return settings_.useCuver; }
    const engine::AnimationCurve& Cuver() const { return settings_.cuver; }
    bool IgnoreTimeScale() const { return settings_.ignoreTimeScale; }
    int Loops() const { return settings_.loops; }
    engine::LoopType LoopType() const { return settings_.loopType; }
    // duration × loops + delay; 2147483648 for endless (loops 0 or less).
    float TotalDuration() const;

    // The tween started last (inactive once it ended).
    engine::Tween Tween() const { return tween_; }
    void SetTween(engine::Tween tween) { tween_ = tween; }

    // Kills the tween, first jumping to its end (OnComplete included) when `onComplete`.
    void Stop(bool onComplete);
    // Puts the target back to the start value and kills the tween without completing it.
    virtual void ResetState() = 0;
    // With `restart`, ResetState() first; then tweens the target to the end value. `onCompleted` (may be
    // empty) runs once when the tween completes, never when it is killed without completing.
    virtual void DoTransition(std::function<void()> onCompleted, bool restart) = 0;

protected:
    explicit TweenTransition(Settings settings) : settings_(std::move(settings)) {}
    TweenTransition(const TweenTransition& other) : Component(other), settings_(other.settings_) {}

    // Applies the settings to a tween just made, in order: speed base, clock, delay, completion, stored
    // as Tween(), ease or curve, loops (when not 1).
    engine::Tween Configure(engine::Tween tween, std::function<void()> onCompleted);
    // Configure for a tween just made on the target; with no target (a null tween) logs `noTarget` as an
    // error and runs `onCompleted` at once, so that a group waiting for it goes on.
    void Launch(engine::Tween tween, std::string_view noTarget, std::function<void()> onCompleted);

    void OnEnable() override;
    void OnDisable() override;

private:
    Settings settings_;
    engine::Tween tween_;
};
