#pragma once
// AnimatorExtension: waits for an animator state to reach a normalized time, trigger resets and layer-weight
// tweens.
//
// The OnFinishAnimation routines run on `runner` (they stop with it, silently) and end silently when the
// animator is destroyed. Each first forces a zero-step evaluation (so a Play requested this frame counts),
// then tests at once and after every end of frame; the callback runs at the first end of frame after a
// passing test — never inside the call, even for a state already past its time. A state "is" the one
// named when its short name hash is StringToHash(stateName), and it must not be in a transition.
// Layer-weight tweens use the tween engine's default ease and scaled clock, with the animator as target.
// Main thread only.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"

class AnimatorExtension final {
public:
    AnimatorExtension() = delete;

    // After a zero-step evaluation: layer 0's current state has the name (short or full path), layer 0 is
    // not in a transition, and its normalized time is at least `finishAtNormalizedTime`.
    static bool IsAnimationFinished(engine::Animator& animator, std::string_view stateName,
                                    float finishAtNormalizedTime);

    [[nodiscard]] static engine::RoutineHandle OnFinishAnimation(engine::Animator& animator,
                                                                 engine::Component& runner, int layerIndex,
                                                                 std::string_view stateName,
                                                                 float finishAtNormalizedTime,
                                                                 std::function<void()> onFinished);
    // Layer 0.
    [[nodiscard]] static engine::RoutineHandle OnFinishAnimation(engine::Animator& animator,
                                                                 engine::Component& runner,
                                                                 std::string_view stateName,
                                                                 float finishAtNormalizedTime,
                                                                 std::function<void()> onFinished);
    // Layer 0; `onStateFinish` gets the scaled seconds still missing to `durationNeed` since the call
    // (0 when none are).
    [[nodiscard]] static engine::RoutineHandle OnFinishAnimation(
        engine::Animator& animator, engine::Component& runner, std::string_view stateName, float durationNeed,
        float finishAtNormalizedTime, std::function<void(float)> onStateFinish);

    // Resets every trigger parameter.
    static void ResetAllTrigger(engine::Animator& animator);

    // The layer's weight from its current value (read when the tween starts) / from `fromWeight`.
    static engine::Tween DoLayerWeight(engine::Animator& animator, int layerIndex, float toWeight,
                                       float duration);
    static engine::Tween DoLayerWeight(engine::Animator& animator, int layerIndex, float fromWeight,
                                       float toWeight, float duration);
};
