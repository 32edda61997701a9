/*
 * Toggles a page's canvas component rather than its object, so a switch may activate the object
 * but does not deactivate it.
 */
#include "ui/tabs/TabContentOnOffCanvas.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"

namespace Nimbo::TabSystem {

void TabContentOnOffCanvas::Reset() {
    TabContent::Reset();
    canvas = GetComponent<engine::Canvas>();
}

void TabContentOnOffCanvas::OnTabViewSwitchTab() {
    engine::Canvas* c = canvas.Get();
    if (c == nullptr) return;
    // Done for unselected tabs too, leaving the canvas's enabled flag as the one thing that
    // separates them.
    if (!c->Owner().ActiveSelf()) c->Owner().SetActive(true);
    c->SetEnabled(IsSelected());
}

void TabContentOnOffCanvas::OnCloned(const engine::CloneMap& map) {
    TabContent::OnCloned(map);
    canvas = map.Map(canvas);
}

}  // namespace Nimbo::TabSystem
