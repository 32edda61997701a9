/*
 * Shows or hides a page through its object's active state; an empty page reference is skipped.
 */
#include "ui/tabs/TabContentChangeActive.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"

namespace Nimbo::TabSystem {

void TabContentChangeActive::OnTabViewSwitchTab() {
    if (engine::SceneObject* page = content.Get()) page->SetActive(IsSelected());
}

}  // namespace Nimbo::TabSystem
