#pragma once
// TabMotor: a decoration of a TabView (page dots, a scroll view following the smooth index); a view
// carries any number. The view calls InitIfNot once (ExecuteInit) and SetTabView when it binds the
// motor; the motor then gets every transition push, switch, added and removed tab, after the tabs' own
// modules. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/tabs/TabData.h"

namespace Nimbo::TabSystem {

class TabView;

class TabMotor : public engine::Component {
public:
    engine::Ref<TabSystem::TabView> OldTabView;
    engine::Ref<TabSystem::TabView> TabView;

    bool IsInitialized() const { return isInitialized_; }
    void InitIfNot();
    // Throws std::invalid_argument "TabView to setup is null" for no view.
    void SetTabView(TabSystem::TabView* view);

    virtual void ExecuteInit() {}
    virtual void OnTabViewChanged() {}
    virtual void OnTabViewTransition() {}
    virtual void OnTabViewSwitchTab() {}
    virtual void OnTabViewAddTab(const TabDataPtr& /*tabData*/, int /*index*/) {}
    virtual void OnTabViewRemoveTab(const TabDataPtr& /*tabData*/, int /*index*/) {}

protected:
    TabMotor() = default;
    TabMotor(const TabMotor&) = default;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool isInitialized_ = false;
};

}  // namespace Nimbo::TabSystem
