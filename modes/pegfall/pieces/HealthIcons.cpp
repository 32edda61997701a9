/*
 * Picks a sprite by health, holding the index inside the list.
 */
#include "modes/pegfall/pieces/HealthIcons.h"

#include "engine/render/SpriteView.h"

namespace Pegfall {

size_t ClampIndex(int index, size_t count) {
    // For an empty list 0 is no valid entry, so callers check for that first. With 3 entries,
    // index 7 gives 2.
    if (count == 0 || index <= 0) return 0;
    const size_t wanted = static_cast<size_t>(index);
    return wanted < count ? wanted : count - 1;
}

void HealthIcons::Show(int health) const {
    engine::SpriteView* view = sprIcon.Get();
    if (view == nullptr || listIconByHealth.empty()) return;
    view->SetSprite(listIconByHealth[ClampIndex(health - 1, listIconByHealth.size())]);
}

}  // namespace Pegfall
