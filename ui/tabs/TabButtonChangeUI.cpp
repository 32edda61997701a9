/*
 * Toggles two scene objects in opposition at each tab switch; either may be unset, and the other
 * still follows the selection.
 */
#include "ui/tabs/TabButtonChangeUI.h"

#include "engine/CloneMap.h"

namespace Nimbo::TabSystem {

void TabButtonChangeUI::OnTabViewSwitchTab() {
    const bool selected = IsSelected();
    if (engine::SceneObject* s = selectedUI.Get()) s->SetActive(selected);
    if (engine::SceneObject* n = normalUI.Get()) n->SetActive(!selected);
}

void TabButtonChangeUI::OnCloned(const engine::CloneMap& map) {
    // Both objects are remapped after the base's own references.
    TabButton::OnCloned(map);
    normalUI = map.Map(normalUI);
    selectedUI = map.Map(selectedUI);
}

}  // namespace Nimbo::TabSystem
