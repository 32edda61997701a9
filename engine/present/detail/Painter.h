#pragma once
// Painter: draws one engine frame (see Presenter.h for what a frame shows) into a Target. This file
// holds the frame's order and the sprites; PaintWorld.cpp the world renderers; PaintUi.cpp the canvas
// graphics. Images come from the ImageCache (art, bitmaps, discs) and the TextCache (labels).
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/present/detail/Geometry.h"
#include "engine/present/detail/ImageCache.h"
#include "engine/present/detail/Target.h"
#include "engine/present/detail/TextCache.h"

namespace engine {
class Camera;
class Image;
class LineRenderer;
class ParticleSystemRenderer;
class Renderer;
class SpriteMask;
class SpriteView;
class Text;
class TextRenderer;
class TrailRenderer;
struct UiDrawGroup;
struct UiDrawItem;
}  // namespace engine

namespace engine::detail {

struct PainterFonts {
    std::filesystem::path body;
    std::filesystem::path display;
};

class Painter {
public:
    // `surface`: the software renderer's surface when drawing offscreen, else null.
    Painter(SDL_Renderer* renderer, SDL_Surface* surface, const PainterFonts& fonts);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the whole frame into a target of `width` x `height` pixels.
    void DrawFrame(int width, int height);

    // What the last frame drew from the kept start of the frame before (tests, benchmarks).
    size_t LastKept() const { return target_.LastKept(); }

private:
    // ---- sprites and labels (Painter.cpp) ----
    // `borderScale`: screen pixels per sprite pixel of a sliced sprite's borders; 0: not sliced.
    // `labelled`: the sprite's label is written over its art (on the board; a screen's previews show the
    // picture alone).
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, float borderScale = 0.0f,
                    bool labelled = false);
    // The sprite's picture drawn by the image cache at the quad's size and turn; false when it has none
    // that can be read.
    bool DrawPicture(const Sprite& sprite, const Quad& quad, Color tint, float borderScale);
    void FillDisc(const Quad& quad, Color color);
    void DrawCaption(const Quad& quad, const std::string& caption, Color color, FontFace face, int outline,
                     Color outlineColor);
    // `rich`: the text in colour runs (tags left out), drawn with `color`'s alpha over each run's.
    void DrawTextBlock(const Quad& frame, const RichText& rich, const TextStyle& style, int verticalAlign,
                       Color color);

    // ---- world (PaintWorld.cpp) ----
    void DrawWorld(const Renderer& renderer, const Camera& camera, const std::vector<const SpriteMask*>& masks);
    void DrawSpriteView(const SpriteView& renderer, const Camera& camera, const std::vector<const SpriteMask*>& masks);
    void DrawTextRenderer(const TextRenderer& renderer, const Camera& camera);
    void DrawLine(const LineRenderer& renderer, const Camera& camera);
    void DrawTrail(const TrailRenderer& renderer, const Camera& camera);
    void DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera);
    std::optional<Rect> MaskRect(const SpriteMask& mask, const Camera& camera) const;

    // ---- UI (PaintUi.cpp) ----
    void DrawGroup(const UiDrawGroup& group);
    void DrawImage(const Image& image, const UiDrawItem& item, const Quad& quad);
    void DrawText(const Text& text, const UiDrawItem& item, const Quad& quad);

    Target target_;
    ImageCache images_;
    TextCache text_;
    int width_ = 0;
    int height_ = 0;
    std::optional<Rect> cameraClip_;
    std::vector<const SpriteMask*> masks_;
};

}  // namespace engine::detail
