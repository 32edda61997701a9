#pragma once
// TweenAnimation: plays a group of TweenTransitions as one animation with one completion callback.
//
// The group is the list given at construction, or, when none is given, every TweenTransition on the
// object and its active descendants, collected when the component is created (CollectTransitions does it
// again). After Initialize() the list is sorted longest TotalDuration first, so the completion callback,
// which is handed to the first transition, runs when the whole group has finished. A clone's list points
// at the clone's own transitions. Transitions destroyed meanwhile are skipped. Main thread only.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/components/TweenTransition.h"

class TweenAnimation final : public engine::Component {
public:
    // Longest TotalDuration first; equal totals keep no particular order.
    struct TweenTransitionComparer {
        bool operator()(const TweenTransition& x, const TweenTransition& y) const {
            return y.TotalDuration() < x.TotalDuration();
        }
    };

    TweenAnimation() = default;
    explicit TweenAnimation(std::vector<engine::Ref<TweenTransition>> transitions)
        : transitions_(std::move(transitions)), collectOnCreate_(false) {}
    TweenAnimation(const TweenAnimation& other) = default;

    const std::vector<engine::Ref<TweenTransition>>& Transitions() const { return transitions_; }
    // Refills the list with every TweenTransition on the object and its active descendants (hierarchy
    // order).
    void CollectTransitions();

    // Sorts the list with TweenTransitionComparer.
    void Initialize();
    // For each transition in list order: kill its tween without completing, then its ResetState().
    void ResetState();
    // Kills every transition's tween, completing them (and their callbacks) when `onComplete`.
    void Stop(bool onComplete);
    // ResetState(), Stop(false); then the first transition plays with `onCompleted` and the others
    // without; with no transition left `onCompleted` runs at once.
    void Play(std::function<void()> onCompleted, bool restart);
    // ResetState(), then Play(nullptr, true).
    void Play();

protected:
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::vector<engine::Ref<TweenTransition>> transitions_;
    bool collectOnCreate_ = true;
};
