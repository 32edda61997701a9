/*
 * Turns the view's smooth index into a scroll position, the inverse of what the swipe driver does.
 * It only reads the view, so a push handled here changes no index.
 */
#include "ui/tabs/TabMotorScrollViewSimple.h"

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

void TabMotorScrollViewSimple::OnTabViewTransition() {
    engine::ScrollRect* scroll = scrollRect.Get();
    const TabSystem::TabView* view = TabView.Get();
    if (scroll == nullptr || view == nullptr || !scroll->Horizontal()) return;
    if (scroll->Vertical()) {
        engine::Log::Error(kScrollRectBothAxes, this);
        return;
    }
    const float smooth = view->CurrentSmoothTabIndex();
    const int count = view->TabCount();
    // With 5 tabs a smooth index of 2 gives 2 / 4 = 0.5. One tab would divide by zero, hence the
    // separate case. Nothing is clamped here, so -0.3 is passed on as a negative position.
    scroll->SetHorizontalNormalizedPosition(count <= 1 ? smooth : smooth / static_cast<float>(count - 1));
}

void TabMotorScrollViewSimple::OnCloned(const engine::CloneMap& map) {
    TabMotor::OnCloned(map);
    scrollRect = map.Map(scrollRect);
}

}  // namespace Nimbo::TabSystem
