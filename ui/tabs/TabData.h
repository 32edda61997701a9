#pragma once
// TabData: one tab of a TabView: its id in tab paths, its page (required), its button (optional) and
// the tab view nested under it (optional). The page's TabContent and the button's TabButton are looked
// up once, at their first use, and kept (a component destroyed later reads as none). Main thread only.
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class CloneMap;
}

namespace Nimbo::TabSystem {

class TabButton;
class TabContent;
class TabView;

class TabData {
public:
    TabData(std::string tabId, engine::Ref<engine::SceneObject> tabButton, engine::Ref<engine::SceneObject> tabContent,
            engine::Ref<TabView> childTab);
    TabData(std::string tabId, engine::Ref<engine::SceneObject> tabButton, engine::Ref<engine::SceneObject> tabContent);
    TabData(std::string tabId, engine::Ref<engine::SceneObject> tabContent);

    std::string id;
    engine::Ref<engine::SceneObject> button;
    engine::Ref<engine::SceneObject> content;
    engine::Ref<TabView> childTabView;

    const std::string& Id() const { return id; }
    // The button's TabButton (none without a button or without the component).
    TabButton* GetTabButton();
    // The page's TabContent (none without the component).
    TabContent* GetTabContent();
    TabView* GetChildTabView() const { return childTabView.Get(); }

    // The same tab for a clone of the view's subtree: references mapped, lookups not yet made.
    std::shared_ptr<TabData> CloneFor(const engine::CloneMap& map) const;

private:
    engine::Ref<TabButton> tabButton_;
    bool cachedButton_ = false;
    engine::Ref<TabContent> tabContent_;
    bool cachedContent_ = false;
};

using TabDataPtr = std::shared_ptr<TabData>;

}  // namespace Nimbo::TabSystem
