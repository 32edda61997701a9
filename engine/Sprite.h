#pragma once
// Sprite: a named image region. Headless, so a sprite holds only what layout, sizing and picking read;
// nothing needs image files. Sprites are shared, immutable values: hold them by SpriteRef.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Sprite {
    std::string name;
    Vector2 sizePixels{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};  // normalised within the rect; (0, 0) is the bottom-left corner
    float pixelsPerUnit = 100.0f;
    std::string atlas;  // the atlas it belongs to; empty when loose

    // Size in world units when drawn by a sprite renderer at scale 1.
    Vector2 SizeUnits() const { return {sizePixels.x / pixelsPerUnit, sizePixels.y / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, Vector2 sizePixels = {100.0f, 100.0f},
                            Vector2 pivot = {0.5f, 0.5f}) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), sizePixels, pivot, 100.0f, {}});
}

}  // namespace engine
