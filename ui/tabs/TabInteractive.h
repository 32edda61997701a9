#pragma once
// TabInteractive: the one input driver of a TabView (a swiped scroll view). The view calls InitIfNot once
// (ExecuteInit) and SetTabView when it binds the driver. The driver reaches its view only through its
// SetCurrentTabIndex, SetCurrentSmoothTabIndex and NotifyTabViewTransition, which do nothing while the
// view's IsBlockInteractive is set (a forced opening is running). Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Nimbo::TabSystem {

class TabView;

class TabInteractive : public engine::Component {
public:
    engine::Ref<TabSystem::TabView> OldTabView;
    engine::Ref<TabSystem::TabView> TabView;

    bool IsInitialized() const { return isInitialized_; }
    void InitIfNot();
    // Throws std::invalid_argument "TabView to setup is null" for no view.
    void SetTabView(TabSystem::TabView* view);

    virtual void ExecuteInit() {}
    virtual void OnTabViewChanged() {}

protected:
    TabInteractive() = default;
    TabInteractive(const TabInteractive&) = default;
    void OnCloned(const engine::CloneMap& map) override;

    // The driver's ways into its view; each does nothing without a view or while the view blocks
    // interaction. The first two stop the view's running transition first.
    void SetCurrentTabIndex(int tabIndex, bool notifySwitchTab, bool notifyAllUpdateAccordingTabView);
    void SetCurrentSmoothTabIndex(float smoothTabIndex, bool notifyAllUpdateAccordingTabView);
    void NotifyTabViewTransition();

private:
    bool isInitialized_ = false;
};

}  // namespace Nimbo::TabSystem
