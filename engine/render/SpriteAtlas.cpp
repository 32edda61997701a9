/*
 * Keeps sprites as shared immutable values, unique by name, and can register a factory that builds
 * such an atlas on load.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/render/detail/PathName.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name, std::vector<Sprite> sprites) {
    SetName(std::move(name));
    for (Sprite& sprite : sprites) Add(std::move(sprite));
}

void SpriteAtlas::Add(Sprite sprite) {
    // Must happen before the sprite is moved into its const shared form.
    sprite.atlas = Name();
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    auto same = std::find_if(sprites_.begin(), sprites_.end(),
                             [&](const SpriteRef& s) { return s->name == shared->name; });
    // Replacing swaps the pointer in place, so the order holds and references handed out earlier
    // keep the old sprite.
    if (same != sprites_.end()) {
        *same = std::move(shared);
    } else {
        sprites_.push_back(std::move(shared));
    }
}

SpriteRef SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const SpriteRef& s : sprites_)
        if (s->name == spriteName) return s;
    return {};
}

void SpriteAtlas::Register(std::string path, std::vector<Sprite> sprites) {
    // Taken before path is moved away below.
    std::string name = detail::LastPathSegment(path);
    Resources::RegisterAsset(std::move(path), [name = std::move(name), sprites = std::move(sprites)] {
        return std::make_unique<SpriteAtlas>(name, sprites);
    });
}

}  // namespace engine
