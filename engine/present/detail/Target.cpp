/*
 * Records a frame's draws as a list of ops over shared vertex and index arrays and runs them in
 * EndFrame. Calls go between BeginFrame and EndFrame, and shapes are dropped while no clip is set.
 * EndFrame compares the list with the previous frame's, skips what is painted over, and with a
 * surface can bring back a kept picture of the unchanged start. Run then writes straight to the
 * surface or goes through the renderer, flushing the renderer's queue between the two so the order
 * holds. Rects and quads have y up; ops hold y down.
 */
#include "engine/present/detail/Target.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace engine::detail {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Rough cost per pixel of each way of drawing, in screen copies: what decides whether the frame's
// unchanged start is worth keeping as a picture (bringing it back costs one copy of the screen).
constexpr float kFillCost = 1.0f;
constexpr float kDirectCopyCost = 1.5f;
constexpr float kRendererCopyCost = 6.0f;
constexpr float kTriangleCost = 10.0f;
// A start is kept only when redrawing it costs at least this many whole-screen copies.
constexpr float kWorthKeeping = 1.2f;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Plain(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

}  // namespace

Target::Target(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {}

Target::~Target() {
    if (kept_ != nullptr) SDL_FreeSurface(kept_);
}

void Target::BeginFrame(int width, int height) {
    if (width != width_ || height != height_) keptValid_ = false;
    width_ = width;
    height_ = height;
    frame_.Clear();
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // appliedClip_ mirrors the renderer's clip, so both are cleared together; otherwise Run would
    // skip setting a clip the renderer no longer has.
    appliedClip_.reset();
}

// Needs clip_ to be set. Edges round outwards so partly covered pixels stay in: at height 600, y
// from 10.5 to 100.2 starts at row 499 and is 91 high.
SDL_Rect Target::SdlClip() const {
    const Rect& clip = *clip_;
    const int x0 = static_cast<int>(std::floor(clip.XMin()));
    const int x1 = static_cast<int>(std::ceil(clip.XMax()));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(height_) - clip.YMax()));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(height_) - clip.YMin()));
    return SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

SDL_Vertex Target::Vertex(Vector2 screen, Color color, Vector2 uv) const {
    SDL_Vertex v;
    v.position = SDL_FPoint{screen.x, static_cast<float>(height_) - screen.y};
    v.color = ToSdl(color);
    v.tex_coord = SDL_FPoint{uv.x, uv.y};
    return v;
}

// Must come before Push and Triangle, which add to the last op. Neighbouring shapes with the same
// image and clip share one op, so they cost one geometry call; anything drawn between them starts
// a new one to keep the order.
void Target::UseTriangles(Raster* raster) {
    const SDL_Rect clip = SdlClip();
    if (!frame_.ops.empty()) {
        const Op& last = frame_.ops.back();
        if (last.kind == Kind::Triangles && last.raster == raster && SameRect(last.clip, clip)) return;
    }
    Op op;
    op.kind = Kind::Triangles;
    op.clip = clip;
    op.raster = raster;
    // The serial, not the pointer, identifies the image when frames are compared; 0 means none.
    op.serial = raster != nullptr ? raster->Serial() : 0;
    op.firstVertex = static_cast<uint32_t>(frame_.vertices.size());
    op.firstIndex = static_cast<uint32_t>(frame_.indices.size());
    frame_.ops.push_back(op);
}

// Indices count from the op's own first vertex, as Run passes SDL a pointer to that vertex: the
// fifth vertex of an op returns 4 wherever the op starts.
int Target::Push(Vector2 screen, Color color, Vector2 uv) {
    Op& op = frame_.ops.back();
    frame_.vertices.push_back(Vertex(screen, color, uv));
    return static_cast<int>(op.vertexCount++);
}

void Target::Triangle(int a, int b, int c) {
    frame_.indices.insert(frame_.indices.end(), {a, b, c});
    frame_.ops.back().indexCount += 3;
}

void Target::FillRect(const Rect& rect, Color color) {
    if (!(color.a > 0.0f) || !clip_) return;
    Op op;
    op.kind = Kind::Fill;
    op.clip = SdlClip();
    op.rect = SDL_FRect{rect.XMin(), static_cast<float>(height_) - rect.YMax(), rect.width, rect.height};
    op.color = ToSdl(color);
    op.cost = rect.width * rect.height * (surface_ != nullptr ? kFillCost : kRendererCopyCost);
    frame_.ops.push_back(op);
}

void Target::AddCopy(Raster& raster, const SDL_FRect& rect, Color tint) {
    if (!(tint.a > 0.0f) || !clip_) return;
    Op op;
    op.kind = Kind::Copy;
    op.clip = SdlClip();
    op.rect = rect;
    op.color = ToSdl(tint);
    // Only the pointer is stored, so the image must live until EndFrame has run.
    op.raster = &raster;
    op.serial = raster.Serial();
    // The same test as Direct, made early for the cost: on a surface, a plain opaque 100 x 50 copy
    // counts 5000, a tinted one 30000.
    const bool direct = surface_ != nullptr && Plain(op.color) && rect.w == static_cast<float>(raster.Width()) &&
                        rect.h == static_cast<float>(raster.Height());
    op.cost = rect.w * rect.h * (direct ? (raster.Opaque() ? 1.0f : kDirectCopyCost) : kRendererCopyCost);
    frame_.ops.push_back(op);
}

void Target::Copy(Raster& raster, float x, float y, Color tint) {
    AddCopy(raster, SDL_FRect{x, y, static_cast<float>(raster.Width()), static_cast<float>(raster.Height())}, tint);
}

void Target::CopyScaled(Raster& raster, const SDL_FRect& target, Color tint) {
    AddCopy(raster, target, tint);
}

void Target::FillQuad(const Quad& quad, Color color, Raster* raster, bool flipV) {
    if (!(color.a > 0.0f) || !clip_) return;
    constexpr float kSlack = 0.05f;
    const Vector2* p = quad.p;
    // The last two tests keep mirrored and empty quads out, since a rectangle copy cannot flip.
    const bool upright = std::fabs(p[0].x - p[1].x) <= kSlack && std::fabs(p[3].x - p[2].x) <= kSlack &&
                         std::fabs(p[0].y - p[3].y) <= kSlack && std::fabs(p[1].y - p[2].y) <= kSlack &&
                         p[3].x > p[0].x && p[1].y > p[0].y;
    if (upright && !flipV) {
        // Upright rectangles are plain fills and copies: far cheaper than triangles in software.
        const SDL_FRect rect{p[0].x, static_cast<float>(height_) - p[1].y, p[3].x - p[0].x, p[1].y - p[0].y};
        if (raster == nullptr) {
            FillRect(Rect{p[0].x, p[0].y, rect.w, rect.h}, color);
        } else {
            AddCopy(*raster, rect, color);
        }
        return;
    }
    UseTriangles(raster);
    // Image rows run top-down; the quad's v runs bottom-up.
    const float top = flipV ? 1.0f : 0.0f;
    const float bottom = flipV ? 0.0f : 1.0f;
    const int a = Push(quad.p[0], color, {0.0f, bottom});
    const int b = Push(quad.p[1], color, {0.0f, top});
    const int c = Push(quad.p[2], color, {1.0f, top});
    const int d = Push(quad.p[3], color, {1.0f, bottom});
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// Each uv is both a place in the quad and the texture coordinate there, with v flipped for
// top-down rows. The points fan out from the first, so 5 points make 3 triangles; the polygon must
// be convex, or at least wholly visible from its first point.
void Target::FillPolygonUv(const Quad& quad, const std::vector<Vector2>& uvs, Color color, Raster* raster) {
    if (uvs.size() < 3 || !(color.a > 0.0f) || !clip_) return;
    UseTriangles(raster);
    const int first = Push(quad.At(uvs[0].x, uvs[0].y), color, {uvs[0].x, 1.0f - uvs[0].y});
    int previous = -1;
    for (size_t i = 1; i < uvs.size(); ++i) {
        const int index = Push(quad.At(uvs[i].x, uvs[i].y), color, {uvs[i].x, 1.0f - uvs[i].y});
        if (previous >= 0) Triangle(first, previous, index);
        previous = index;
    }
}

void Target::FillDiscTriangles(const Quad& quad, Color color) {
    if (!(color.a > 0.0f) || !clip_) return;
    const Vector2 centre = quad.Centre();
    const Vector2 a = quad.XAxis() * 0.5f;
    const Vector2 b = quad.YAxis() * 0.5f;
    const float ra = Length(a);
    const float rb = Length(b);
    // With a radius under half a pixel the inner ring below would turn inside out, and at zero the
    // division fails, so tiny discs become quads.
    if (ra < 1.0f || rb < 1.0f) {
        FillQuad(quad, color);
        return;
    }
    UseTriangles(nullptr);
    // Half the larger radius, within bounds: 20 gives the minimum 16, 100 gives 50, 400 gives the
    // maximum 96.
    const int segments = std::clamp(static_cast<int>(std::max(ra, rb) * 0.5f), 16, 96);
    // A one-pixel soft edge: solid to half a pixel inside the rim, fading out to half a pixel past it.
    const float ia = 1.0f - 0.5f / ra;
    const float ib = 1.0f - 0.5f / rb;
    // At a radius of 10 the factors are 0.95 and 1.05, so the rings lie at 9.5 and 10.5 pixels.
    const float oa = 1.0f + 0.5f / ra;
    const float ob = 1.0f + 0.5f / rb;
    const Color clear = color.WithAlpha(0.0f);
    const int centreIndex = Push(centre, color);
    int firstInner = -1;
    int previousInner = -1;
    int previousOuter = -1;
    for (int i = 0; i <= segments; ++i) {
        int inner;
        int outer;
        if (i == segments) {
            // The last step reuses the first pair of vertices to close the ring; outer is pushed
            // right after inner, hence the + 1.
            inner = firstInner;
            outer = firstInner + 1;
        } else {
            const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(t);
            const float s = std::sin(t);
            inner = Push(centre + a * (c * ia) + b * (s * ib), color);
            outer = Push(centre + a * (c * oa) + b * (s * ob), clear);
            if (firstInner < 0) firstInner = inner;
        }
        if (previousInner >= 0) {
            Triangle(centreIndex, previousInner, inner);
            Triangle(previousInner, previousOuter, outer);
            Triangle(previousInner, outer, inner);
        }
        previousInner = inner;
        previousOuter = outer;
    }
}

// halfWidths and colors need an entry for every point. Each segment is a quad of its own, widened
// to both sides along its normal, with width and colour blending between its ends.
void Target::Polyline(const std::vector<Vector2>& points, const std::vector<float>& halfWidths,
                      const std::vector<Color>& colors, bool loop) {
    if (points.size() < 2 || !clip_) return;
    UseTriangles(nullptr);
    // A loop adds the closing segment: 4 points give 4 segments instead of 3, and the modulo leads
    // the last back to point 0.
    const size_t count = loop ? points.size() : points.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % points.size();
        const Vector2 d = Normalized(points[j] - points[i]);
        const Vector2 n{-d.y, d.x};
        const int a = Push(points[i] + n * halfWidths[i], colors[i]);
        const int b = Push(points[i] - n * halfWidths[i], colors[i]);
        const int c = Push(points[j] - n * halfWidths[j], colors[j]);
        const int e = Push(points[j] + n * halfWidths[j], colors[j]);
        Triangle(a, b, c);
        Triangle(a, c, e);
    }
}

// ---- drawing ----

bool Target::SameOp(const Op& a, const Frame& fa, const Op& b, const Frame& fb) const {
    // Images are compared by serial because an address can be reused by a different image.
    if (a.kind != b.kind || a.serial != b.serial || !SameRect(a.clip, b.clip) || !SameColor(a.color, b.color))
        return false;
    if (a.kind != Kind::Triangles)
        return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h;
    if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
    const auto sameVertex = [](const SDL_Vertex& x, const SDL_Vertex& y) {
        return x.position.x == y.position.x && x.position.y == y.position.y && SameColor(x.color, y.color) &&
               x.tex_coord.x == y.tex_coord.x && x.tex_coord.y == y.tex_coord.y;
    };
    for (uint32_t i = 0; i < a.vertexCount; ++i)
        if (!sameVertex(fa.vertices[a.firstVertex + i], fb.vertices[b.firstVertex + i])) return false;
    return std::memcmp(&fa.indices[a.firstIndex], &fb.indices[b.firstIndex], a.indexCount * sizeof(int)) == 0;
}

// Stops at the first difference: an equal op after it lies over changed pixels and cannot be
// reused.
size_t Target::CommonPrefix() const {
    const size_t n = std::min(frame_.ops.size(), last_.ops.size());
    size_t i = 0;
    while (i < n && SameOp(frame_.ops[i], frame_, last_.ops[i], last_)) ++i;
    return i;
}

void Target::FlushRenderer() {
    if (!rendererQueued_) return;
    // SDL may hold renderer calls back in a batch; this makes them reach the surface before it is
    // read or written directly.
    SDL_RenderFlush(renderer_);
    rendererQueued_ = false;
}

bool Target::Direct(const Op& op) const {
    return op.kind == Kind::Copy && surface_ != nullptr && Plain(op.color) &&
           op.rect.w == static_cast<float>(op.raster->Width()) && op.rect.h == static_cast<float>(op.raster->Height());
}

// Both the clip and the rectangle must span the whole target, and the draw must be opaque there.
// Triangles never qualify.
bool Target::Covers(const Op& op) const {
    const bool opaque = (op.kind == Kind::Fill && op.color.a == 255) || (Direct(op) && op.raster->Opaque());
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    return opaque && op.clip.x <= 0 && op.clip.y <= 0 && op.clip.x + op.clip.w >= width_ &&
           op.clip.y + op.clip.h >= height_ && op.rect.x <= 0.0f && op.rect.y <= 0.0f && op.rect.x + op.rect.w >= w &&
           op.rect.y + op.rect.h >= h;
}

void Target::BlendFill(const Op& op) {
    // The colour over what is there at its alpha, as SDL blends (the surface's alpha too), two channels
    // to a word: SDL's own blended fill costs several times more.
    const SDL_FRect& r = op.rect;
    // Clipped to the target as well, since the loop writes memory without SDL's own bounds checks.
    const int x0 = std::max({static_cast<int>(std::lround(r.x)), op.clip.x, 0});
    const int y0 = std::max({static_cast<int>(std::lround(r.y)), op.clip.y, 0});
    const int x1 = std::min({static_cast<int>(std::lround(r.x + r.w)), op.clip.x + op.clip.w, width_});
    const int y1 = std::min({static_cast<int>(std::lround(r.y + r.h)), op.clip.y + op.clip.h, height_});
    if (x1 <= x0 || y1 <= y0) return;
    const uint32_t a = op.color.a;
    const uint32_t keep = 255u - a;
    const uint32_t src = 0xFF000000u | (uint32_t{op.color.r} << 16) | (uint32_t{op.color.g} << 8) | op.color.b;
    // Red and blue share one word, alpha and green the other, with 8 spare bits above each
    // channel. A sum is at most 255 * 255 + 128 = 65153, which fits its 16 bits, so channels never
    // spill into each other.
    const uint32_t srcRb = (src & 0x00FF00FFu) * a;
    const uint32_t srcAg = ((src >> 8) & 0x00FF00FFu) * a;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch);
        for (int x = x0; x < x1; ++x) {
            const uint32_t d = row[x];
            uint32_t rb = srcRb + (d & 0x00FF00FFu) * keep + 0x00800080u;
            uint32_t ag = srcAg + ((d >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
            // Division by 255 with rounding, by shifts: 200 over 100 at alpha 128 sums to 38300,
            // plus 128 is 38428; adding its high byte 150 and shifting gives 150.
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            row[x] = rb | (ag << 8);
        }
    }
}

void Target::Run(const Op& op) {
    if (op.clip.w <= 0 || op.clip.h <= 0) return;
    // Only for this pixel format, because BlendFill packs its words that way; other formats go
    // through the renderer.
    if (op.kind == Kind::Fill && surface_ != nullptr && op.color.a < 255 &&
        surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        FlushRenderer();
        BlendFill(op);
        return;
    }
    if (Direct(op)) {
        // Straight onto the surface: the renderer's queue goes first so the order holds.
        FlushRenderer();
        SDL_SetClipRect(surface_, &op.clip);
        SDL_Rect at{static_cast<int>(std::lround(op.rect.x)), static_cast<int>(std::lround(op.rect.y)),
                    op.raster->Width(), op.raster->Height()};
        SDL_BlitSurface(op.raster->Surface(), nullptr, surface_, &at);
        // The renderer draws on this surface too, so its last clip is put back.
        SDL_SetClipRect(surface_, appliedClip_ ? &*appliedClip_ : nullptr);
        return;
    }
    if (!appliedClip_ || !SameRect(*appliedClip_, op.clip)) {
        SDL_RenderSetClipRect(renderer_, &op.clip);
        appliedClip_ = op.clip;
    }
    rendererQueued_ = true;
    switch (op.kind) {
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer_, &op.rect);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            break;
        case Kind::Copy: {
            SDL_Texture* texture = op.raster->TextureFor(renderer_);
            if (texture == nullptr) break;
            const bool tinted = !Plain(op.color);
            if (tinted) {
                SDL_SetTextureColorMod(texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(texture, op.color.a);
            }
            SDL_RenderCopyF(renderer_, texture, nullptr, &op.rect);
            if (tinted) {
                // Geometry colours come from the vertices; the image's own modulation goes back to none.
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            }
            break;
        }
        case Kind::Triangles: {
            if (op.indexCount == 0) break;
            SDL_Texture* texture = op.raster != nullptr ? op.raster->TextureFor(renderer_) : nullptr;
            SDL_RenderGeometry(renderer_, texture, &frame_.vertices[op.firstVertex], static_cast<int>(op.vertexCount),
                               &frame_.indices[op.firstIndex], static_cast<int>(op.indexCount));
            break;
        }
    }
}

void Target::Keep(size_t count) {
    // The picture has to hold every op before count, so queued ones must land first.
    FlushRenderer();
    if (kept_ == nullptr || kept_->w != width_ || kept_->h != height_) {
        if (kept_ != nullptr) SDL_FreeSurface(kept_);
        kept_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (kept_ == nullptr) return;
        SDL_SetSurfaceBlendMode(kept_, SDL_BLENDMODE_NONE);
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface_, &mode);
    // Blending is off for the copy so alpha is taken over as it is, then the surface gets its mode
    // back.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, nullptr, kept_, nullptr);
    SDL_SetSurfaceBlendMode(surface_, mode);
    keptCount_ = count;
    keptValid_ = true;
}

void Target::Restore() {
    SDL_SetClipRect(surface_, nullptr);
    SDL_BlitSurface(kept_, nullptr, surface_, nullptr);
    SDL_SetClipRect(surface_, appliedClip_ ? &*appliedClip_ : nullptr);
}

void Target::EndFrame() {
    const size_t count = frame_.ops.size();
    // Without a surface there is nothing to copy from, so no start counts as unchanged.
    const size_t prefix = surface_ != nullptr ? CommonPrefix() : 0;
    // What a later op paints over whole is not drawn.
    size_t cover = 0;
    for (size_t i = 0; i < count; ++i)
        if (Covers(frame_.ops[i])) cover = i;
    size_t start = cover;
    lastKept_ = 0;
    if (keptValid_ && keptCount_ > 0 && keptCount_ <= prefix) {
        // With 40 ops kept, 55 unchanged and the cover at 0, the picture is brought back and
        // drawing starts at op 40. If a cover lies at or past the kept ops, the picture stays
        // valid but is not needed.
        if (keptCount_ > cover) {
            Restore();
            start = keptCount_;
            lastKept_ = keptCount_;
        }
    } else {
        keptValid_ = false;
    }
    // A start that stayed the same two frames running and costs more than bringing it back is kept.
    size_t keepAt = std::numeric_limits<size_t>::max();
    if (surface_ != nullptr && prefix > 0 && prefix == lastPrefix_ && (!keptValid_ || prefix > keptCount_)) {
        float cost = 0.0f;
        for (size_t i = cover; i < prefix; ++i) {
            const Op& op = frame_.ops[i];
            if (op.kind == Kind::Triangles) {
                // Triangles are charged by the bounding box of their vertices, not by their true
                // area.
                float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
                for (uint32_t v = 0; v < op.vertexCount; ++v) {
                    const SDL_FPoint& p = frame_.vertices[op.firstVertex + v].position;
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
                if (op.vertexCount > 0) cost += (x1 - x0) * (y1 - y0) * kTriangleCost;
            } else {
                cost += op.cost;
            }
        }
        // A 1000 x 500 target needs a cost of about 600000. The point must not lie before start,
        // or the loop would never reach it.
        if (cost >= kWorthKeeping * static_cast<float>(width_) * static_cast<float>(height_) && prefix >= start)
            keepAt = prefix;
    }
    for (size_t i = start; i < count; ++i) {
        // Kept before op i runs, so the picture holds ops 0 to i - 1.
        if (i == keepAt) Keep(i);
        Run(frame_.ops[i]);
    }
    // When the entire frame is unchanged the point lies past the last op, where the loop does not
    // go.
    if (keepAt == count) Keep(count);
    FlushRenderer();
    lastPrefix_ = prefix;
    std::swap(frame_, last_);
    frame_.Clear();
}

}  // namespace engine::detail
