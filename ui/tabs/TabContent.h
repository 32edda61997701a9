#pragma once
// TabContent: the module on a tab's page that shows whether its tab is selected. The view drives it as
// it drives a TabButton (see TabButton.h), without the click listener. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class RectTransform;
}

namespace Nimbo::TabSystem {

class TabView;

class TabContent : public engine::Component {
public:
    // The page object; Reset() takes this object.
    engine::Ref<engine::SceneObject> content;
    engine::Ref<TabSystem::TabView> OldTabView;
    engine::Ref<TabSystem::TabView> TabView;
    int OldTabIndex = -1;
    int TabIndex = -1;

    engine::SceneObject* Content() const { return content.Get(); }
    engine::Transform* ContentTransform() const;
    engine::RectTransform* ContentRectTransform() const;
    bool IsInitialized() const { return isInitialized_; }
    bool IsSelected() const;

    void InitIfNot();
    // Throws std::invalid_argument "TabView to setup is null" for no view.
    void SetTabView(TabSystem::TabView* view, int tabIndex);
    void SetTabIndex(int tabIndex);

    // What adding the module in a scene builder sets up: `content` = this object.
    virtual void Reset();
    virtual void ExecuteInit() {}
    virtual void OnTabViewChanged() {}
    virtual void OnTabViewTransition() {}
    virtual void OnTabViewSwitchTab() {}
    virtual void OnTabIndexChanged() {}

protected:
    TabContent() = default;
    TabContent(const TabContent&) = default;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool isInitialized_ = false;
};

// A page that shows nothing of the selection.
class TabContentDoNothing final : public TabContent {};

}  // namespace Nimbo::TabSystem
