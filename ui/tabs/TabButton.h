#pragma once
// TabButton: the module on a tab's button object that shows whether its tab is selected (its view's
// CurrentTabIndex equals its TabIndex). Derived modules override the hooks; all are empty here.
//
// The view calls, in this order over its life: InitIfNot (once: the click listener that opens the tab
// goes on `button`, then ExecuteInit), SetTabView (when the view binds it), then per push
// OnTabViewTransition (every change of the smooth index) and OnTabViewSwitchTab (every change of the
// current tab), and SetTabIndex when tabs before it are removed. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "runtime/Callback.h"

namespace Nimbo::TabSystem {

class TabView;

class TabButton : public engine::Component {
public:
    // The UI button whose click opens the tab; Reset() takes the one on this object.
    engine::Ref<engine::Button> button;
    engine::Ref<TabSystem::TabView> OldTabView;
    engine::Ref<TabSystem::TabView> TabView;
    int OldTabIndex = -1;
    int TabIndex = -1;

    engine::Button* Button() const { return button.Get(); }
    bool IsInitialized() const { return isInitialized_; }
    // The view's CurrentTabIndex is this module's TabIndex.
    bool IsSelected() const;

    void InitIfNot();
    // Throws std::invalid_argument "TabView to setup is null" for no view.
    void SetTabView(TabSystem::TabView* view, int tabIndex);
    void SetTabIndex(int tabIndex);

    // What adding the module in a scene builder sets up: `button` = the button on this object.
    virtual void Reset();
    virtual void ExecuteInit() {}
    virtual void OnTabViewChanged() {}
    virtual void OnTabViewTransition() {}
    virtual void OnTabViewSwitchTab() {}
    virtual void OnTabIndexChanged() {}

protected:
    TabButton() = default;
    TabButton(const TabButton&) = default;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // Opens the tab on its view, animated; an exception is logged.
    void OnClickButton();

    bool isInitialized_ = false;
    runtime::Callback<void()> clickListener_;
    engine::Ref<engine::Button> listenedButton_;
};

// A button that shows nothing of the selection (it still opens its tab).
class TabButtonDoNothing final : public TabButton {};

}  // namespace Nimbo::TabSystem
