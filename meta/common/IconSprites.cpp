/*
 * Resolves an icon path in three steps: the engine's sprite registry, then the icon table, then
 * the engine's own load. Registering a table row makes later loads stop at the first step.
 */
#include "meta/common/IconSprites.h"

#include <utility>

#include "engine/render/Sprites.h"

namespace Meta {

engine::SpriteRef IconSprites::Load(std::string_view path) {
    if (engine::SpriteRef found = engine::Sprites::Find(path)) return found;
    const IconSpriteTable::RowRef row = IconSpriteTable::GetRowById(std::string(path));
    if (!row) return engine::Sprites::Load(path);
    return Register(*row);
}

engine::SpriteRef IconSprites::Register(const IconSpriteRow& row) {
    // A zero or negative size can't make a sprite, so nothing is registered and the engine's load
    // of the path decides.
    if (row.widthPixels <= 0.0f || row.heightPixels <= 0.0f) return engine::Sprites::Load(row.path);
    engine::Sprite sprite;
    sprite.name = row.path;
    sprite.sizePixels = {row.widthPixels, row.heightPixels};
    sprite.texture = row.texture;
    sprite.placeholder.shape = row.disc ? engine::PlaceholderShape::Disc : engine::PlaceholderShape::Rectangle;
    sprite.placeholder.color = row.color;
    sprite.placeholder.caption = row.caption;
    sprite.placeholder.captionColor = row.captionColor;
    engine::Sprites::Register(row.path, std::move(sprite));
    // Loaded back by path because `sprite` was moved into the registry.
    return engine::Sprites::Load(row.path);
}

}  // namespace Meta
