#pragma once
// Painter: draws one engine frame into an SDL renderer (see Presenter.h for what a frame shows). It
// works in screen pixels with the engine's origin at the bottom-left and turns y over only when it
// hands vertices to SDL. Shapes go out in batches, one per run of the same image and clip.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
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

// A parallelogram on the screen: bottom-left, top-left, top-right, bottom-right.
struct Quad {
    Vector2 p[4];
    // The point at (u, v) of the unit square mapped onto the quad.
    Vector2 At(float u, float v) const { return p[0] + (p[3] - p[0]) * u + (p[1] - p[0]) * v; }
    Vector2 XAxis() const { return p[3] - p[0]; }
    Vector2 YAxis() const { return p[1] - p[0]; }
};

class Painter {
public:
    Painter(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the whole frame into a target of `width` x `height` pixels.
    void DrawFrame(int width, int height);

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // ---- batching ----
    std::optional<SDL_Rect> SdlClip(const std::optional<Rect>& clip) const;
    void ApplyClip(const std::optional<SDL_Rect>& clip);
    // Triangles with `texture` under `clip` go into the batch (flushed first when either changes).
    void Use(SDL_Texture* texture, const std::optional<Rect>& clip);
    // A draw call of its own follows: the batch goes out first, then the clip applies.
    void UseImmediate(const std::optional<Rect>& clip);
    void Flush();
    // The quad as an upright SDL rectangle, when it is one.
    std::optional<SDL_FRect> Upright(const Quad& quad) const;
    void Blit(const SDL_FRect& target, Color color, SDL_Texture* texture);
    // A disc image in `color`, `diameter` pixels across, with a smoothed rim: drawn unscaled and untinted,
    // which software blits several times faster than scaled or tinted ones. Null above kMaxDiscImage
    // (drawn as triangles then).
    SDL_Texture* DiscImage(int diameter, SDL_Color color);
    static constexpr int kMaxDiscImage = 1024;
    SDL_Vertex Vertex(Vector2 screen, Color color, Vector2 uv = {0.0f, 0.0f}) const;
    void Triangle(int a, int b, int c);
    int Push(Vector2 screen, Color color, Vector2 uv = {0.0f, 0.0f});

    // ---- shapes (screen space) ----
    void FillRect(const Rect& rect, Color color);
    void FillQuad(const Quad& quad, Color color, SDL_Texture* texture = nullptr, bool flipV = false);
    void FillDisc(const Quad& quad, Color color);
    void FillPolygonUv(const Quad& quad, const std::vector<Vector2>& uvs, Color color, SDL_Texture* texture);
    void DrawCaption(const Quad& quad, const std::string& caption, Color color);
    // `rich`: the text in colour runs (tags left out), drawn with `color`'s alpha over each run's.
    void DrawTextBlock(const Quad& frame, const RichText& rich, int pixelSize, int wrapWidth, TextAlign align,
                       int verticalAlign, Color color);
    void Polyline(const std::vector<Vector2>& points, const std::vector<float>& halfWidths,
                  const std::vector<Color>& colors, bool loop);

    // ---- sprites ----
    // The sprite's image, or null when it has none or it cannot be read (logged once).
    SDL_Texture* TextureOf(const Sprite& sprite);
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint);

    // ---- world ----
    void DrawWorld(const Renderer& renderer, const Camera& camera, const std::vector<const SpriteMask*>& masks);
    void DrawSpriteView(const SpriteView& renderer, const Camera& camera,
                            const std::vector<const SpriteMask*>& masks);
    void DrawTextRenderer(const TextRenderer& renderer, const Camera& camera);
    void DrawLine(const LineRenderer& renderer, const Camera& camera);
    void DrawTrail(const TrailRenderer& renderer, const Camera& camera);
    void DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera);
    std::optional<Rect> MaskRect(const SpriteMask& mask, const Camera& camera) const;

    // ---- UI ----
    void DrawGroup(const UiDrawGroup& group);
    void DrawImage(const Image& image, const UiDrawItem& item, const Quad& quad);
    void DrawText(const Text& text, const UiDrawItem& item, const Quad& quad);

    SDL_Renderer* renderer_;
    TextCache text_;
    int width_ = 0;
    int height_ = 0;
    std::optional<Rect> cameraClip_;
    std::optional<Rect> activeClip_;
    Batch batch_;
    std::optional<SDL_Rect> appliedClip_;
    bool clipKnown_ = false;
    std::map<std::string, SDL_Texture*> textures_;  // by resource path; null: not readable
    struct Disc {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    std::map<uint64_t, Disc> discs_;  // by diameter and colour
    uint64_t frame_ = 1;
};

// `from` less `hole`, as up to four disjoint rectangles.
std::vector<Rect> Subtract(const Rect& from, const Rect& hole);
std::optional<Rect> Intersect(const Rect& a, const Rect& b);

}  // namespace engine::detail
