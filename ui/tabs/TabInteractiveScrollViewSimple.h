#pragma once
// TabInteractiveScrollViewSimple: swiping a scroll view whose pages are the tabs drives the view.
//
// Each frame (update): a press of the primary pointer counts when the top-most UI element under it is the
// scroll view's object or lies under it. While such a press lasts, the position p on the enabled axis
// gives the current tab (p x (tab count - 1), p clamped to 0..1 first, rounded) with a switch push, and
// the smooth index (tab count - 1) x p, not clamped, so a drag past an end reads below 0 or past the last
// tab; then one transition push. At the release of a horizontal view:
//   |velocity| < kSwipeVelocity  snap to the nearest tab (SnapTab);
//   otherwise                    one page in the swipe's direction (leftward velocity: the tab after
//                                the smooth index; rightward: the one before it; clamped), opened at the
//                                drag's own speed (the smooth index's last change over the last frame's
//                                scaled time), at least the view's snapSpeed.
// A vertical view keeps wherever the drag left it. Nothing of it happens while a forced opening runs
// (IsBlockInteractive), the release included, so a swipe never overrides a forced opening. A scroll view with both axes enabled logs
// "ScrollRect enable both horizontal and vertical, please enable only one" each frame and does nothing.
// Main thread only.
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "ui/tabs/TabInteractive.h"

namespace Nimbo::TabSystem {

class TabInteractiveScrollViewSimple final : public TabInteractive {
public:
    // Canvas units per second.
    static constexpr float kSwipeVelocity = 850.0f;

    engine::Ref<engine::ScrollRect> scrollRect;
    // A press that began on the scroll view is in progress.
    bool touchDownValid = false;

protected:
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool IsPressOnScrollView() const;
    void DecideRelease();
};

}  // namespace Nimbo::TabSystem
