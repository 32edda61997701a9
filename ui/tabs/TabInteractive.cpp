/*
 * Binds an input driver to its view and forwards the driver's index changes to it. The forwards
 * share one guard, a view that exists and is not blocked, and call the view's methods of the same
 * name.
 */
#include "ui/tabs/TabInteractive.h"

#include <stdexcept>

#include "engine/CloneMap.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

void TabInteractive::InitIfNot() {
    if (isInitialized_) return;
    // Set before the call, so an InitIfNot made from inside ExecuteInit returns at once instead of
    // recursing.
    isInitialized_ = true;
    ExecuteInit();
}

void TabInteractive::SetTabView(TabSystem::TabView* view) {
    if (view == nullptr) throw std::invalid_argument("TabView to setup is null");
    // Stored before OnTabViewChanged runs, so an override can see both views; on the first bind
    // the old one is empty.
    OldTabView = TabView;
    TabView = view;
    OnTabViewChanged();
}

void TabInteractive::SetCurrentTabIndex(int tabIndex, bool notifySwitchTab, bool notifyAllUpdateAccordingTabView) {
    TabSystem::TabView* view = TabView.Get();
    if (view == nullptr || view->IsBlockInteractive()) return;
    // This stop also clears the view's block flag, so the guard has to come first, or a forced
    // opening would be cut off here.
    view->StopCurrentTweenSmoothTabIndex();
    view->SetCurrentTabIndex(tabIndex, notifySwitchTab, notifyAllUpdateAccordingTabView);
}

void TabInteractive::SetCurrentSmoothTabIndex(float smoothTabIndex, bool notifyAllUpdateAccordingTabView) {
    TabSystem::TabView* view = TabView.Get();
    if (view == nullptr || view->IsBlockInteractive()) return;
    view->StopCurrentTweenSmoothTabIndex();
    view->SetCurrentSmoothTabIndex(smoothTabIndex, notifyAllUpdateAccordingTabView);
}

void TabInteractive::NotifyTabViewTransition() {
    TabSystem::TabView* view = TabView.Get();
    if (view == nullptr || view->IsBlockInteractive()) return;
    view->NotifyTabViewTransition();
}

void TabInteractive::OnCloned(const engine::CloneMap& map) {
    OldTabView = map.Map(OldTabView);
    TabView = map.Map(TabView);
    isInitialized_ = false;
}

}  // namespace Nimbo::TabSystem
