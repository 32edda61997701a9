/*
 * Tints a background image by asking IsSelected at each tab switch, so no earlier colour is
 * remembered; a missing image is skipped.
 */
#include "ui/tabs/TabButtonChangeColor.h"

#include "engine/CloneMap.h"

namespace Nimbo::TabSystem {

void TabButtonChangeColor::Reset() {
    TabButton::Reset();
    imageBackground = GetComponent<engine::Image>();
}

void TabButtonChangeColor::OnTabViewSwitchTab() {
    if (engine::Image* image = imageBackground.Get()) image->SetColor(IsSelected() ? selectedColor : normalColor);
}

void TabButtonChangeColor::OnCloned(const engine::CloneMap& map) {
    // The base also clears the click listener state, so it must be called.
    TabButton::OnCloned(map);
    imageBackground = map.Map(imageBackground);
}

}  // namespace Nimbo::TabSystem
