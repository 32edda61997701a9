/*
 * Adds state-completion checks, trigger resets and layer-weight tweens to an animator. The
 * OnFinishAnimation overloads all end in the one that takes a layer, which starts a WaitForState
 * routine on the runner component. That routine polls once per frame until the state has played
 * far enough, then calls back. IsAnimationFinished makes a similar test a single time, on layer 0.
 */
#include "framework/extensions/AnimatorExtension.h"

#include <utility>

#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"

using engine::Animator;

namespace {

// All three conditions must hold at the same moment: the layer is in the wanted state, it has
// played to the threshold, and no transition is in progress. A layer that has already moved to
// another state fails the test, so a wait that misses the state goes on until it is reached again.
bool StateReached(const Animator& animator, int layerIndex, int stateHash, float finishAtNormalizedTime) {
    const engine::AnimatorStateInfo info = animator.CurrentStateInfo(layerIndex);
    return info.shortNameHash == stateHash && info.normalizedTime >= finishAtNormalizedTime &&
           !animator.IsInTransition(layerIndex);
}

// Tests at once and after each end of frame; calls `onFinished` at the end of frame after a passing test.
engine::Routine WaitForState(engine::Ref<Animator> animator, int layerIndex, int stateHash,
                             float finishAtNormalizedTime, std::function<void()> onFinished) {
    while (true) {
        // The pointer is fetched anew on each pass because the animator may be destroyed while the
        // routine is suspended. In that case the routine ends without calling back.
        const Animator* a = animator.Get();
        if (a == nullptr) co_return;
        // The result is taken before the wait and not tested again, so the callback still runs if
        // the state changes during that frame.
        const bool reached = StateReached(*a, layerIndex, stateHash, finishAtNormalizedTime);
        co_await engine::WaitEndOfFrame{};
        if (reached) {
            if (onFinished) onFinished();
            co_return;
        }
    }
}

}  // namespace

bool AnimatorExtension::IsAnimationFinished(Animator& animator, std::string_view stateName,
                                            float finishAtNormalizedTime) {
    // A zero time step runs the animator before its state is read, without advancing playback.
    animator.Update(0.0f);
    const engine::AnimatorStateInfo info = animator.CurrentStateInfo(0);
    return info.IsName(stateName) && !animator.IsInTransition(0) &&
           info.normalizedTime >= finishAtNormalizedTime;
}

engine::RoutineHandle AnimatorExtension::OnFinishAnimation(Animator& animator, engine::Component& runner,
                                                           int layerIndex, std::string_view stateName,
                                                           float finishAtNormalizedTime,
                                                           std::function<void()> onFinished) {
    animator.Update(0.0f);
    // The routine outlives this call, so it gets a reference that can report destruction and a
    // hash in place of the name, whose text may be gone by a later frame.
    return runner.StartRoutine(
        WaitForState(engine::Ref<Animator>(&animator), layerIndex, Animator::StringToHash(stateName),
                     finishAtNormalizedTime, std::move(onFinished)),
        "OnFinishAnimation");
}

engine::RoutineHandle AnimatorExtension::OnFinishAnimation(Animator& animator, engine::Component& runner,
                                                           std::string_view stateName,
                                                           float finishAtNormalizedTime,
                                                           std::function<void()> onFinished) {
    return OnFinishAnimation(animator, runner, 0, stateName, finishAtNormalizedTime, std::move(onFinished));
}

engine::RoutineHandle AnimatorExtension::OnFinishAnimation(Animator& animator, engine::Component& runner,
                                                           std::string_view stateName, float durationNeed,
                                                           float finishAtNormalizedTime,
                                                           std::function<void(float)> onStateFinish) {
    // Taken before the routine starts, so the measured time includes any wait for the state to be
    // entered.
    const float startedAt = engine::Time::Now();
    return OnFinishAnimation(animator, runner, 0, stateName, finishAtNormalizedTime,
                             [startedAt, durationNeed, onStateFinish = std::move(onStateFinish)] {
                                 // The callback receives the time still lacking: with 2 seconds
                                 // needed, finishing after 1.5 passes 0.5, and finishing after 2.5
                                 // passes 0.
                                 const float missing = durationNeed - (engine::Time::Now() - startedAt);
                                 if (onStateFinish) onStateFinish(missing > 0.0f ? missing : 0.0f);
                             });
}

void AnimatorExtension::ResetAllTrigger(Animator& animator) {
    for (const engine::AnimatorParameter& p : animator.Parameters()) {
        // Other parameter types keep their values.
        if (p.type == engine::AnimatorParameterType::Trigger) animator.ResetTrigger(p.nameHash);
    }
}

engine::Tween AnimatorExtension::DoLayerWeight(Animator& animator, int layerIndex, float toWeight,
                                               float duration) {
    // The getter reads the layer's live weight, so the tween starts from wherever the layer
    // stands.
    return engine::Tweens::To(
        animator, [layerIndex](Animator& a) { return a.LayerWeight(layerIndex); },
        [layerIndex](Animator& a, const float& w) { a.SetLayerWeight(layerIndex, w); }, toWeight, duration);
}

engine::Tween AnimatorExtension::DoLayerWeight(Animator& animator, int layerIndex, float fromWeight,
                                               float toWeight, float duration) {
    // The getter returns the given start weight instead of the layer's own, so the tween runs from
    // `fromWeight` whatever the current weight is.
    return engine::Tweens::To(
        animator, [fromWeight](Animator&) { return fromWeight; },
        [layerIndex](Animator& a, const float& w) { a.SetLayerWeight(layerIndex, w); }, toWeight, duration);
}
