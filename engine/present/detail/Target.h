#pragma once
// Target: what a frame is drawn into, and how. The painter hands it the frame's shapes in drawing order
// (fills, image copies, triangles, each under its clip) and it draws them at the frame's end:
//
// - A software target (offscreen) blits plain image copies straight onto its surface (run-length
//   encoded, see Raster.h) and sends the rest through SDL's renderer.
// - The frame's start that is the same as the last frame's (the backdrop, the box, a screen at rest) is
//   kept as a picture once it stayed the same for two frames: later frames copy it in one go and draw
//   only what follows. So a still screen costs one copy of the screen, and a board the copy plus what
//   moves.
// - A window's target draws everything through the renderer (the display's hardware does the work).
//
// Works in screen pixels with the engine's origin at the bottom-left and turns y over only when it hands
// vertices to SDL. Shapes go out in batches, one per run of the same image and clip.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/present/detail/Geometry.h"
#include "engine/present/detail/Raster.h"

namespace engine::detail {

class Target {
public:
    // `surface`: the software renderer's own surface (offscreen), else null (a window).
    Target(SDL_Renderer* renderer, SDL_Surface* surface);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void BeginFrame(int width, int height);
    // Draws the frame's shapes (see above).
    void EndFrame();
    int Height() const { return height_; }

    // The clip of the shapes that follow, in screen pixels; none: nothing is drawn.
    void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }
    const std::optional<Rect>& Clip() const { return clip_; }

    // ---- shapes (screen space) ----
    void FillRect(const Rect& rect, Color color);
    // The quad filled in `color`, or with `raster` tinted by it (upright quads are copies, the rest
    // triangles).
    void FillQuad(const Quad& quad, Color color, Raster* raster = nullptr, bool flipV = false);
    // `raster` unscaled with its top-left corner at pixel (x, y) of the screen (y counted from the top),
    // tinted by `tint`.
    void Copy(Raster& raster, float x, float y, Color tint);
    // `raster` stretched over the upright rectangle (SDL coordinates, y down).
    void CopyScaled(Raster& raster, const SDL_FRect& target, Color tint);
    // A disc filling the quad: as triangles with a one-pixel soft rim.
    void FillDiscTriangles(const Quad& quad, Color color);
    void FillPolygonUv(const Quad& quad, const std::vector<Vector2>& uvs, Color color, Raster* raster);
    void Polyline(const std::vector<Vector2>& points, const std::vector<float>& halfWidths,
                  const std::vector<Color>& colors, bool loop);

    // How many of the last frame's shapes came from the kept picture (0: none was kept or it changed).
    size_t LastKept() const { return lastKept_; }

private:
    enum class Kind : uint8_t { Fill, Copy, Triangles };
    struct Op {
        Kind kind = Kind::Fill;
        SDL_Rect clip{};
        SDL_FRect rect{};  // Fill and Copy: where, in SDL coordinates
        SDL_Color color{};
        Raster* raster = nullptr;  // Copy, Triangles (null: untextured)
        uint64_t serial = 0;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        float cost = 0.0f;  // about the pixels it touches, weighted by how dear they are to draw
    };
    struct Frame {
        std::vector<Op> ops;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void Clear() {
            ops.clear();
            vertices.clear();
            indices.clear();
        }
    };

    SDL_Rect SdlClip() const;
    SDL_Vertex Vertex(Vector2 screen, Color color, Vector2 uv = {0.0f, 0.0f}) const;
    // Triangles with `raster` under the current clip: a new batch unless the last op is one like it.
    void UseTriangles(Raster* raster);
    int Push(Vector2 screen, Color color, Vector2 uv = {0.0f, 0.0f});
    void Triangle(int a, int b, int c);
    void AddCopy(Raster& raster, const SDL_FRect& rect, Color tint);
    bool SameOp(const Op& a, const Frame& fa, const Op& b, const Frame& fb) const;
    size_t CommonPrefix() const;
    void Run(const Op& op);
    // Whether the op paints every pixel of the screen opaquely (what was drawn before it cannot show).
    bool Covers(const Op& op) const;
    bool Direct(const Op& op) const;
    void BlendFill(const Op& op);
    void FlushRenderer();
    void Keep(size_t count);
    void Restore();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    int width_ = 0;
    int height_ = 0;
    std::optional<Rect> clip_;
    Frame frame_;
    Frame last_;
    // The kept picture of the frame's first `keptCount_` shapes.
    SDL_Surface* kept_ = nullptr;
    size_t keptCount_ = 0;
    bool keptValid_ = false;
    size_t lastPrefix_ = 0;
    size_t lastKept_ = 0;
    bool rendererQueued_ = false;
    std::optional<SDL_Rect> appliedClip_;
};

}  // namespace engine::detail
