#pragma once
// Sprite: a named image region. Headless, so a sprite holds only what layout, sizing, picking and a
// presenter read; nothing needs image files. Sprites are shared, immutable values: hold them by SpriteRef.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class PlaceholderShape { Rectangle, Disc };

// How a presenter draws a sprite that has no image: the shape filling the sprite's rectangle in its
// colour (times the renderer's tint), with the caption centred on it when there is one.
struct SpritePlaceholder {
    PlaceholderShape shape = PlaceholderShape::Rectangle;
    Color color = Color::White();
    std::string caption{};
    Color captionColor = Color::Black();
};

struct Sprite {
    std::string name;
    Vector2 sizePixels{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};  // normalised within the rect; (0, 0) is the bottom-left corner
    float pixelsPerUnit = 100.0f;
    std::string atlas;  // the atlas it belongs to; empty when loose
    // Image file drawn for the sprite, relative to the resources folder ("Art/Ball/3.png"); empty:
    // none, the placeholder is drawn.
    std::string texture{};
    SpritePlaceholder placeholder{};

    // Size in world units when drawn by a sprite renderer at scale 1.
    Vector2 SizeUnits() const { return {sizePixels.x / pixelsPerUnit, sizePixels.y / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, Vector2 sizePixels = {100.0f, 100.0f},
                            Vector2 pivot = {0.5f, 0.5f}) {
    return std::make_shared<const Sprite>(
        Sprite{.name = std::move(name), .sizePixels = sizePixels, .pivot = pivot, .atlas = {}});
}

}  // namespace engine
