#pragma once
// VectorArt: the game's pictures as vector files (SVG, under the resources folder), read and drawn by
// librsvg. A presenter draws them into images of the size they take on the screen, so the art is as
// sharp on a tablet as on a phone; nothing here knows of a screen. Main thread only.
//
// A sprite names its picture by `Sprite::texture` ("Art/Ball/Fruit/3.svg"). Sprites::Register fills it
// in by the art's place: the picture of the sprite at path P is "Art/<P>.svg", so a mode gets art for
// its sprites by adding files there.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// Where the art lives under the resources folder, and its file kind.
inline constexpr std::string_view kArtFolder = "Art";
inline constexpr std::string_view kArtExtension = ".svg";

// How one image of the picture is made.
struct VectorPlacement {
    int width = 0;  // the image, in pixels
    int height = 0;
    // The picture stretched over `pictureWidth` x `pictureHeight` pixels, turned counter-clockwise by
    // `degrees` around the image's centre (the image holds the turned picture's bounding box).
    float pictureWidth = 0.0f;
    float pictureHeight = 0.0f;
    float degrees = 0.0f;
    // Mirrored left to right and top to bottom (before the turn).
    bool flipX = false;
    bool flipY = false;
    // Nine-slice: the borders drawn `borderScale` pixels per picture unit, the rest stretched.
    SliceBorder border;
    float borderScale = 1.0f;
    // Multiplies every pixel's colour (the picture drawn in a tint, so the tint costs nothing to draw).
    Color tint = Color::White();
};

class VectorPicture {
public:
    ~VectorPicture();
    VectorPicture(const VectorPicture&) = delete;
    VectorPicture& operator=(const VectorPicture&) = delete;

    // The file read and checked whole (every element it draws): none, with why in `error`, when it is
    // missing, not SVG or has no size.
    static std::unique_ptr<VectorPicture> Open(const std::filesystem::path& file, std::string* error = nullptr);
    static std::unique_ptr<VectorPicture> FromText(std::string_view svg, std::string* error = nullptr);

    // The picture's own size (its width and height, else its view box), in its units.
    Vector2 Size() const { return size_; }
    // The nine-slice borders its root declares (data-slice="left bottom right top", or one number for
    // all four): a rounded panel's corners, kept at their size however the panel is stretched.
    const SliceBorder& Border() const { return border_; }

    // Draws the picture into `pixels` (ARGB8888 as 32-bit words, straight alpha, rows `pitch` bytes
    // apart, `placement.width` x `placement.height`); the image is cleared first. The picture is
    // stretched over its box, as a sprite over its rectangle, unless its root says how it fits one of
    // another shape (preserveAspectRatio: "xMidYMid slice" covers it, as a background does). False when
    // librsvg fails (the image is then left clear).
    bool Draw(const VectorPlacement& placement, uint32_t* pixels, int pitch) const;

    // The size of the image that holds the picture drawn `width` x `height` turned by `degrees`.
    static std::pair<int, int> TurnedBounds(float width, float height, float degrees);

private:
    struct Handle;
    explicit VectorPicture(std::unique_ptr<Handle> handle, Vector2 size);
    std::unique_ptr<Handle> handle_;
    Vector2 size_;
    SliceBorder border_;
    bool fitsItself_ = false;
};

// The art file of the sprite at resource path `spritePath` ("Art/<path>.svg", relative to the resources
// folder) when it exists, else empty.
std::string ArtFileFor(std::string_view spritePath);

}  // namespace engine
