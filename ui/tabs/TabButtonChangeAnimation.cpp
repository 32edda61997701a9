/*
 * Cross-fades an animator between two named states, choosing the target afresh from IsSelected at
 * each transition push; without an animator the push does nothing.
 */
#include "ui/tabs/TabButtonChangeAnimation.h"

#include "engine/CloneMap.h"

namespace Nimbo::TabSystem {

void TabButtonChangeAnimation::Reset() {
    TabButton::Reset();
    animator = GetComponent<engine::Animator>();
}

void TabButtonChangeAnimation::OnTabViewTransition() {
    if (engine::Animator* a = animator.Get())
        a->CrossFadeInFixedTime(IsSelected() ? selectedStateName : normalStateName, transitionDuration);
}

void TabButtonChangeAnimation::OnCloned(const engine::CloneMap& map) {
    // The base remaps the shared references; only the animator is left.
    TabButton::OnCloned(map);
    animator = map.Map(animator);
}

}  // namespace Nimbo::TabSystem
