#pragma once
// HealthIcons: the picture of a hit-point kind by its health: entry h - 1 of the list at health h, entry
// 0 at health 0 or below. A health past the list shows its last entry, so a level that gives a kind more
// health than its pictures cover still draws it. Main thread only.
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class SpriteView;
}

namespace Pegfall {

struct HealthIcons {
    engine::Ref<engine::SpriteView> sprIcon;
    std::vector<engine::SpriteRef> listIconByHealth;

    void Show(int health) const;
    void Remap(const engine::CloneMap& map) { sprIcon = map.Map(sprIcon); }
};

// `index` within a list of `count` entries (0 for an empty list).
size_t ClampIndex(int index, size_t count);

}  // namespace Pegfall
