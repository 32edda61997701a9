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

// Nine-slice borders in the sprite's pixels: drawn at another shape, the corners keep their size, the
// edges stretch one way and the middle both (a rounded panel at any size).
struct SliceBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool Any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
    friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

// Text a presenter writes over the sprite's image where a sprite renderer draws it in the world, upright
// and centred (a ball's level on the board): white with a dark outline, so it reads on any art.
struct SpriteLabel {
    std::string text{};
    Color color = Color::White();
    Color outline{0.0f, 0.0f, 0.0f, 0.55f};
};

struct Sprite {
    std::string name;
    Vector2 sizePixels{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};  // normalised within the rect; (0, 0) is the bottom-left corner
    float pixelsPerUnit = 100.0f;
    std::string atlas;  // the atlas it belongs to; empty when loose
    // Image file drawn for the sprite, relative to the resources folder: a vector picture
    // ("Art/Ball/Fruit/3.svg", drawn at the size it takes on the screen) or a bitmap ("Art/logo.png");
    // empty: none, the placeholder is drawn. Sprites::Register fills it in from the art folder.
    std::string texture{};
    SpritePlaceholder placeholder{};
    // Sliced sprites (images of type Sliced) keep these borders at their size.
    SliceBorder border{};
    // Written over the image when the sprite has one (the placeholder has its own caption).
    SpriteLabel label{};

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
