/*
 * Drives a list of weakly referenced transitions as one group. Initialize orders the list so that
 * the first live entry is the longest, and Play gives that entry the completion callback. Play
 * does not sort, so Initialize has to run before it for the callback to mark the end of the whole
 * group.
 */
#include "framework/components/TweenAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"

void TweenAnimation::CollectTransitions() {
    transitions_.clear();
    for (TweenTransition* t : Owner().GetComponentsInChildren<TweenTransition>(false))
        transitions_.emplace_back(t);
}

void TweenAnimation::Initialize() {
    std::stable_sort(transitions_.begin(), transitions_.end(),
                     [](const engine::Ref<TweenTransition>& x, const engine::Ref<TweenTransition>& y) {
                         const TweenTransition* a = x.Get();
                         const TweenTransition* b = y.Get();
                         // Two destroyed entries compare as equal, which keeps the ordering valid
                         // for the sort.
                         if (a == nullptr || b == nullptr) return a != nullptr;  // destroyed ones last
                         return TweenTransitionComparer{}(*a, *b);
                     });
}

void TweenAnimation::ResetState() {
    for (const auto& ref : transitions_) {
        if (TweenTransition* t = ref.Get()) {
            t->Stop(false);
            t->ResetState();
        }
    }
}

void TweenAnimation::Stop(bool onComplete) {
    // A completion callback may touch this group; walk a copy.
    const std::vector<engine::Ref<TweenTransition>> snapshot = transitions_;
    for (const auto& ref : snapshot) {
        if (TweenTransition* t = ref.Get()) t->Stop(onComplete);
    }
}

void TweenAnimation::Play(std::function<void()> onCompleted, bool restart) {
    ResetState();
    Stop(false);
    // Starting a transition that has no target runs its callback at once, and that callback may
    // change the list, so a copy is walked here too.
    const std::vector<engine::Ref<TweenTransition>> snapshot = transitions_;
    for (const auto& ref : snapshot) {
        if (TweenTransition* t = ref.Get()) {
            // The exchange empties `onCompleted` as it is handed over, so later transitions
            // receive an empty callback.
            t->DoTransition(std::exchange(onCompleted, nullptr), restart);
        }
    }
    if (onCompleted) onCompleted();  // no live transition took it
}

void TweenAnimation::Play() {
    ResetState();
    Play(nullptr, true);
}

void TweenAnimation::OnCreate() {
    if (!collectOnCreate_) return;
    // The flag is copied with the component, so a clone made after this point keeps its remapped
    // list instead of collecting again.
    collectOnCreate_ = false;
    CollectTransitions();
}

void TweenAnimation::OnCloned(const engine::CloneMap& map) {
    for (auto& ref : transitions_) ref = map.Map(ref);
}
