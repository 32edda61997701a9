/*
 * Swaps a background image's sprite by asking IsSelected at each tab switch; a missing image is
 * skipped.
 */
#include "ui/tabs/TabButtonChangeSprite.h"

#include "engine/CloneMap.h"

namespace Nimbo::TabSystem {

void TabButtonChangeSprite::Reset() {
    TabButton::Reset();
    imageBackground = GetComponent<engine::Image>();
}

void TabButtonChangeSprite::OnTabViewSwitchTab() {
    if (engine::Image* image = imageBackground.Get()) image->SetSprite(IsSelected() ? selectedSprite : normalSprite);
}

void TabButtonChangeSprite::OnCloned(const engine::CloneMap& map) {
    // The base call also makes the clone hook its own click; the sprites are not remapped.
    TabButton::OnCloned(map);
    imageBackground = map.Map(imageBackground);
}

}  // namespace Nimbo::TabSystem
