/*
 * Holds a tab page's link to its view and its index, and gives access to the page object's
 * transforms. The view is asked for its current tab whenever IsSelected is called, so nothing here
 * can go stale; an unbound page is never selected.
 */
#include "ui/tabs/TabContent.h"

#include <stdexcept>

#include "engine/CloneMap.h"
#include "engine/ui/RectTransform.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

engine::Transform* TabContent::ContentTransform() const {
    engine::SceneObject* c = content.Get();
    return c != nullptr ? &c->GetTransform() : nullptr;
}

engine::RectTransform* TabContent::ContentRectTransform() const {
    engine::SceneObject* c = content.Get();
    return c != nullptr ? c->GetComponent<engine::RectTransform>() : nullptr;
}

bool TabContent::IsSelected() const {
    const TabSystem::TabView* view = TabView.Get();
    return view != nullptr && view->CurrentTabIndex() == TabIndex;
}

void TabContent::Reset() {
    content = &Owner();
}

void TabContent::InitIfNot() {
    if (isInitialized_) return;
    // Set before ExecuteInit, so a nested call returns at once.
    isInitialized_ = true;
    ExecuteInit();
}

void TabContent::SetTabView(TabSystem::TabView* view, int tabIndex) {
    if (view == nullptr) throw std::invalid_argument("TabView to setup is null");
    OldTabView = TabView;
    TabView = view;
    OldTabIndex = TabIndex;
    TabIndex = tabIndex;
    OnTabViewChanged();
}

void TabContent::SetTabIndex(int tabIndex) {
    // Keeps the previous index for the hook: moving from 3 to 2 leaves OldTabIndex 3.
    OldTabIndex = TabIndex;
    TabIndex = tabIndex;
    OnTabIndexChanged();
}

void TabContent::OnCloned(const engine::CloneMap& map) {
    content = map.Map(content);
    OldTabView = map.Map(OldTabView);
    TabView = map.Map(TabView);
    // Lets the clone run its own ExecuteInit.
    isInitialized_ = false;
}

}  // namespace Nimbo::TabSystem
