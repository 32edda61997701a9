/*
 * Looks a path up among the engine's sprites first and turns to the table's row when that finds
 * nothing.
 */
#include "modes/blocks/scene/BreakSprites.h"

#include "engine/render/Sprites.h"

namespace BreakMode {

engine::SpriteRef BreakSprites::Load(std::string_view path) {
    if (engine::SpriteRef found = engine::Sprites::Load(path)) return found;
    const BreakSpriteTable::RowRef row = BreakSpriteTable::GetRowById(std::string(path));
    return row ? Meta::IconSprites::Register(*row) : engine::SpriteRef{};
}

}  // namespace BreakMode
