/*
 * Picks the background and moon sprites for a level and keeps both image references right when the
 * component is cloned.
 */
#include "modes/blocks/scene/BgGroupEff.h"

#include "engine/CloneMap.h"

namespace BreakMode::UI {

namespace {

void Show(engine::Image* image, const std::vector<engine::SpriteRef>& sprites, int level) {
    if (!image || sprites.empty()) return;
    const int count = static_cast<int>(sprites.size());
    // The second modulo brings negative levels into range: with 3 sprites, level -1 gives -1, then
    // 2.
    image->SetSprite(sprites[static_cast<size_t>(((level % count) + count) % count)]);
}

}  // namespace

void BgGroupEff::UpdateEffByLevel(int level) {
    Show(bg.Get(), bgSprites, level);
    Show(moon.Get(), moonSprites, level);
}

void BgGroupEff::OnCloned(const engine::CloneMap& map) {
    bg = map.Map(bg);
    moon = map.Map(moon);
}

}  // namespace BreakMode::UI
