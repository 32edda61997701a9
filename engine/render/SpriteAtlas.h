#pragma once
// SpriteAtlas: a named set of sprites looked up by sprite name. Loaded by resource path like any data
// asset (Resources::Load<SpriteAtlas>), or built in code.
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteAtlas final : public DataAsset {
public:
    explicit SpriteAtlas(std::string name = "Atlas", std::vector<Sprite> sprites = {});

    // Adds a sprite (its `atlas` field becomes this atlas's name); a name already present is replaced.
    void Add(Sprite sprite);
    // Null when the atlas holds no sprite of that name.
    SpriteRef GetSprite(std::string_view spriteName) const;
    const std::vector<SpriteRef>& GetSprites() const { return sprites_; }
    size_t SpriteCount() const { return sprites_.size(); }

    // An in-memory resource entry holding an atlas named after the path's last segment.
    static void Register(std::string path, std::vector<Sprite> sprites);

private:
    std::vector<SpriteRef> sprites_;
};

}  // namespace engine
