/*
 * Builds a tab from its references and finds its two modules on demand, each search marked as done
 * by its own flag. The shorter constructors and the clone all go through the full constructor, so
 * a new tab starts with both searches open.
 */
#include "ui/tabs/TabData.h"

#include "engine/CloneMap.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabContent.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

TabData::TabData(std::string tabId, engine::Ref<engine::SceneObject> tabButton,
                 engine::Ref<engine::SceneObject> tabContent, engine::Ref<TabView> childTab)
    : id(std::move(tabId)),
      button(std::move(tabButton)),
      content(std::move(tabContent)),
      childTabView(std::move(childTab)) {}

TabData::TabData(std::string tabId, engine::Ref<engine::SceneObject> tabButton,
                 engine::Ref<engine::SceneObject> tabContent)
    : TabData(std::move(tabId), std::move(tabButton), std::move(tabContent), {}) {}

TabData::TabData(std::string tabId, engine::Ref<engine::SceneObject> tabContent)
    : TabData(std::move(tabId), {}, std::move(tabContent), {}) {}

TabButton* TabData::GetTabButton() {
    // The flag, not the reference, ends the search: a button found without the component goes on
    // reading as none, even if the component is added or the button reference replaced afterwards.
    if (!cachedButton_) {
        cachedButton_ = true;
        if (engine::SceneObject* b = button.Get()) tabButton_ = b->GetComponent<TabButton>();
    }
    return tabButton_.Get();
}

TabContent* TabData::GetTabContent() {
    if (!cachedContent_) {
        cachedContent_ = true;
        if (engine::SceneObject* c = content.Get()) tabContent_ = c->GetComponent<TabContent>();
    }
    return tabContent_.Get();
}

// The id is copied unchanged, so the same path names the matching tab in the cloned view.
std::shared_ptr<TabData> TabData::CloneFor(const engine::CloneMap& map) const {
    return std::make_shared<TabData>(id, map.Map(button), map.Map(content), map.Map(childTabView));
}

}  // namespace Nimbo::TabSystem
