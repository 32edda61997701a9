#include "meta/common/IconSprites.h"

#include <utility>

#include "engine/render/Sprites.h"

namespace Meta {

engine::SpriteRef IconSprites::Load(std::string_view path) {
    if (engine::SpriteRef found = engine::Sprites::Find(path)) return found;
    const IconSpriteTable::RowRef row = IconSpriteTable::GetRowById(std::string(path));
    if (!row || row->widthPixels <= 0.0f || row->heightPixels <= 0.0f) return engine::Sprites::Load(path);
    engine::Sprite sprite;
    sprite.name = std::string(path);
    sprite.sizePixels = {row->widthPixels, row->heightPixels};
    sprite.texture = row->texture;
    sprite.placeholder.shape = row->disc ? engine::PlaceholderShape::Disc : engine::PlaceholderShape::Rectangle;
    sprite.placeholder.color = row->color;
    sprite.placeholder.caption = row->caption;
    sprite.placeholder.captionColor = row->captionColor;
    engine::Sprites::Register(std::string(path), std::move(sprite));
    return engine::Sprites::Load(path);
}

}  // namespace Meta
