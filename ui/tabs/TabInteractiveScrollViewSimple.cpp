/*
 * Turns a drag on a scroll view into tab changes, frame by frame. OnUpdate notes whether a press
 * began on the scroll view, writes the scroll position to the view as indices while it is held,
 * and passes the release to DecideRelease, which starts a snap or a one-page swipe. The steps are
 * linked by touchDownValid: a press elsewhere leaves it false, and the drag and the release are
 * then ignored.
 */
#include "ui/tabs/TabInteractiveScrollViewSimple.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/ui/EventSystem.h"
#include "ui/tabs/TabMotorScrollViewSimple.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

void TabInteractiveScrollViewSimple::OnUpdate() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) return;
    if (scroll->Horizontal() && scroll->Vertical()) {
        engine::Log::Error(kScrollRectBothAxes, this);
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) touchDownValid = IsPressOnScrollView();
    if (engine::Input::GetMouseButtonUp(0)) {
        if (!touchDownValid) return;
        // Cleared before the release is decided, so later frames skip the drag part, whose setters
        // would stop the transition just started.
        touchDownValid = false;
        DecideRelease();
        return;
    }
    const TabSystem::TabView* view = TabView.Get();
    if (!touchDownValid || view == nullptr || view->TabCount() == 0) return;
    const float p = scroll->Horizontal() ? scroll->HorizontalNormalizedPosition() : scroll->VerticalNormalizedPosition();
    const int last = view->TabCount() - 1;
    // With 4 tabs and p = 0.4 the product is 1.2, which gives tab 1 and a smooth index of 1.2. A
    // drag to p = -0.1 keeps tab 0 but gives a smooth index of -0.3.
    const int tabIndex = engine::math::Clamp(
        static_cast<int>(std::nearbyint(engine::math::Clamp01(p) * static_cast<float>(last))), 0, last);
    // Both setters hold back their transition push so that the one below shows the new tab and the
    // new smooth index together. A switch push goes out before the smooth index is written.
    SetCurrentTabIndex(tabIndex, true, false);
    SetCurrentSmoothTabIndex(static_cast<float>(last) * p, false);
    NotifyTabViewTransition();
}

bool TabInteractiveScrollViewSimple::IsPressOnScrollView() const {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) return false;
    const std::vector<engine::UiHit> hits = events->RaycastAll(engine::Input::MousePosition());
    if (hits.empty()) return false;
    const engine::SceneObject* hit = hits.front().object.Get();
    const engine::ScrollRect* scroll = scrollRect.Get();
    return hit != nullptr && scroll != nullptr && hit->GetTransform().IsChildOf(scroll->GetTransform());
}

void TabInteractiveScrollViewSimple::DecideRelease() {
    engine::ScrollRect* scroll = scrollRect.Get();
    TabSystem::TabView* view = TabView.Get();
    if (scroll == nullptr || view == nullptr || !scroll->Horizontal() || view->TabCount() == 0) return;
    // SnapTab and OpenTab do not look at the block flag themselves and would replace a forced
    // opening.
    if (view->IsBlockInteractive()) return;
    const float v = scroll->Velocity().x;
    if (std::fabs(v) < kSwipeVelocity) {
        view->SnapTab();
        return;
    }
    const float smooth = view->CurrentSmoothTabIndex();
    // Floor plus one and ceil minus one move a full page even from a whole index: 2.0 gives 3 or
    // 1, and 1.3 gives 2 or 1.
    const int target = v < 0.0f ? static_cast<int>(std::floor(smooth)) + 1 : static_cast<int>(std::ceil(smooth)) - 1;
    const int clamped = engine::math::Clamp(target, 0, view->TabCount() - 1);
    const float dt = engine::Time::Delta();
    // A change from 1.2 to 1.3 within 0.02 s is 5 tabs per second, so the 0.7 left to tab 2 takes
    // 0.14 s if snapSpeed is not higher. With scaled time stopped dt is 0, and snapSpeed alone
    // decides.
    const float dragSpeed = dt > 0.0f ? std::fabs(smooth - view->PreSmoothTabIndex()) / dt : 0.0f;
    const float speed = std::max(dragSpeed, view->snapSpeed);
    view->OpenTab(clamped, std::fabs(static_cast<float>(clamped) - smooth) / speed);
}

void TabInteractiveScrollViewSimple::OnCloned(const engine::CloneMap& map) {
    TabInteractive::OnCloned(map);
    scrollRect = map.Map(scrollRect);
    touchDownValid = false;
}

}  // namespace Nimbo::TabSystem
