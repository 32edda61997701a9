#include "engine/present/detail/Painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine::detail {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Captions fill about half of the shape's smaller side, and never more than 90 % of its width.
constexpr float kCaptionHeight = 0.5f;
constexpr float kCaptionMaxWidth = 0.9f;
constexpr int kSmallestCaption = 6;

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vector2 Normalized(Vector2 v) {
    const float length = Length(v);
    return length > 0.0f ? v * (1.0f / length) : Vector2{0.0f, 0.0f};
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

// The local rectangle a sprite covers: its drawn size around its pivot, mirrored by the flips.
std::array<Vector3, 4> SpriteCorners(const Sprite& sprite, Vector2 size, bool flipX, bool flipY) {
    const float x0 = -sprite.pivot.x * size.x;
    const float y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    const float sx = flipX ? -1.0f : 1.0f;
    const float sy = flipY ? -1.0f : 1.0f;
    return {Vector3{x0 * sx, y0 * sy, 0.0f}, Vector3{x0 * sx, y1 * sy, 0.0f}, Vector3{x1 * sx, y1 * sy, 0.0f},
            Vector3{x1 * sx, y0 * sy, 0.0f}};
}

Quad Project(const std::array<Vector3, 4>& local, const Transform& transform, const Camera& camera) {
    const Matrix4x4 world = transform.LocalToWorldMatrix();
    Quad quad;
    for (size_t i = 0; i < 4; ++i) quad.p[i] = Flat(camera.WorldToScreenPoint(world.MultiplyPoint3x4(local[i])));
    return quad;
}

// Screen pixels per world unit at `point`, measured along the camera's up axis.
float PixelsPerUnit(const Camera& camera, Vector3 point) {
    const Vector3 up = camera.GetTransform().Up();
    return Length(Flat(camera.WorldToScreenPoint(point + up)) - Flat(camera.WorldToScreenPoint(point)));
}

Rect Bounds(const Quad& quad) {
    float x0 = quad.p[0].x, x1 = quad.p[0].x, y0 = quad.p[0].y, y1 = quad.p[0].y;
    for (const Vector2& p : quad.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

float Wrap360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

// Where the ray from `from` (inside or on the unit square) at `degrees` leaves the square.
Vector2 Exit(Vector2 from, float degrees) {
    const float dx = std::cos(degrees * kPi / 180.0f);
    const float dy = std::sin(degrees * kPi / 180.0f);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - from.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -from.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - from.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -from.y / dy);
    return {from.x + dx * t, from.y + dy * t};
}

// The part of the unit square a filled image shows, as a fan around its first point.
std::vector<Vector2> FilledPolygon(const Image& image) {
    const float f = image.FillAmount();
    const int origin = image.FillOrigin() & 3;
    switch (image.GetFillMethod()) {
        case FillMethod::Horizontal: {
            const float u0 = origin == 1 ? 1.0f - f : 0.0f;
            const float u1 = origin == 1 ? 1.0f : f;
            return {{u0, 0.0f}, {u0, 1.0f}, {u1, 1.0f}, {u1, 0.0f}};
        }
        case FillMethod::Vertical: {
            const float v0 = origin == 1 ? 1.0f - f : 0.0f;
            const float v1 = origin == 1 ? 1.0f : f;
            return {{0.0f, v0}, {0.0f, v1}, {1.0f, v1}, {1.0f, v0}};
        }
        default: break;
    }
    // Radial fills: a sector around a pivot, starting at an edge of the sweep the origin names.
    Vector2 pivot{0.5f, 0.5f};
    float startCcw = 0.0f;  // where a counter-clockwise sweep starts
    float span = 360.0f;
    bool full = false;
    switch (image.GetFillMethod()) {
        case FillMethod::Radial90: {
            static constexpr Vector2 kPivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kStarts[4] = {0.0f, -90.0f, 180.0f, 90.0f};
            pivot = kPivots[origin];
            startCcw = kStarts[origin];
            span = 90.0f;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kPivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kStarts[4] = {0.0f, -90.0f, 180.0f, 90.0f};
            pivot = kPivots[origin];
            startCcw = kStarts[origin];
            span = 180.0f;
            break;
        }
        default: {
            static constexpr float kStarts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            startCcw = kStarts[origin];
            full = true;
            break;
        }
    }
    const float dir = image.FillClockwise() ? -1.0f : 1.0f;
    const float start = full || dir > 0.0f ? startCcw : startCcw + span;
    const float sweep = span * f;
    std::vector<Vector2> fan{pivot, Exit(pivot, start)};
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 c : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        if (Length(c - pivot) < 1e-6f) continue;
        const float angle = std::atan2(c.y - pivot.y, c.x - pivot.x) * 180.0f / kPi;
        const float progress = Wrap360(dir * (angle - start));
        if (progress > 1e-4f && progress < sweep - 1e-4f) corners.emplace_back(progress, c);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [progress, c] : corners) fan.push_back(c);
    fan.push_back(Exit(pivot, start + dir * sweep));
    return fan;
}

TextAlign HorizontalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}

// 0 upper, 1 middle, 2 lower.
int VerticalOf(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

}  // namespace

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect::MinMax(x0, y0, x1, y1);
}

std::vector<Rect> Subtract(const Rect& from, const Rect& hole) {
    const std::optional<Rect> cut = Intersect(from, hole);
    if (!cut) return {from};
    std::vector<Rect> out;
    const auto add = [&out](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) out.push_back(Rect::MinMax(x0, y0, x1, y1));
    };
    add(from.XMin(), from.YMin(), from.XMax(), cut->YMin());  // below
    add(from.XMin(), cut->YMax(), from.XMax(), from.YMax());  // above
    add(from.XMin(), cut->YMin(), cut->XMin(), cut->YMax());  // left
    add(cut->XMax(), cut->YMin(), from.XMax(), cut->YMax());  // right
    return out;
}

Painter::Painter(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : renderer_(renderer), text_(renderer, fontFile) {}

Painter::~Painter() {
    for (auto& [path, texture] : textures_)
        if (texture != nullptr) SDL_DestroyTexture(texture);
    for (auto& [size, disc] : discs_)
        if (disc.texture != nullptr) SDL_DestroyTexture(disc.texture);
}

// ---- batching ----

std::optional<SDL_Rect> Painter::SdlClip(const std::optional<Rect>& clip) const {
    if (!clip) return std::nullopt;
    const int x0 = static_cast<int>(std::floor(clip->XMin()));
    const int x1 = static_cast<int>(std::ceil(clip->XMax()));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(height_) - clip->YMax()));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(height_) - clip->YMin()));
    return SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void Painter::ApplyClip(const std::optional<SDL_Rect>& clip) {
    const bool same = clip.has_value() == appliedClip_.has_value() &&
                      (!clip || (clip->x == appliedClip_->x && clip->y == appliedClip_->y &&
                                 clip->w == appliedClip_->w && clip->h == appliedClip_->h));
    if (same && clipKnown_) return;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    appliedClip_ = clip;
    clipKnown_ = true;
}

void Painter::Use(SDL_Texture* texture, const std::optional<Rect>& clip) {
    const std::optional<SDL_Rect> sdlClip = SdlClip(clip);
    const bool sameClip = sdlClip.has_value() == appliedClip_.has_value() &&
                          (!sdlClip || (sdlClip->x == appliedClip_->x && sdlClip->y == appliedClip_->y &&
                                        sdlClip->w == appliedClip_->w && sdlClip->h == appliedClip_->h));
    if (texture == batch_.texture && sameClip && clipKnown_) return;
    Flush();
    batch_.texture = texture;
    ApplyClip(sdlClip);
}

void Painter::UseImmediate(const std::optional<Rect>& clip) {
    Flush();
    ApplyClip(SdlClip(clip));
}

void Painter::Flush() {
    if (batch_.indices.empty()) {
        batch_.vertices.clear();
        return;
    }
    SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(), static_cast<int>(batch_.vertices.size()),
                       batch_.indices.data(), static_cast<int>(batch_.indices.size()));
    batch_.vertices.clear();
    batch_.indices.clear();
}

SDL_Vertex Painter::Vertex(Vector2 screen, Color color, Vector2 uv) const {
    SDL_Vertex v;
    v.position = SDL_FPoint{screen.x, static_cast<float>(height_) - screen.y};
    v.color = SDL_Color{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    v.tex_coord = SDL_FPoint{uv.x, uv.y};
    return v;
}

int Painter::Push(Vector2 screen, Color color, Vector2 uv) {
    batch_.vertices.push_back(Vertex(screen, color, uv));
    return static_cast<int>(batch_.vertices.size()) - 1;
}

void Painter::Triangle(int a, int b, int c) {
    batch_.indices.insert(batch_.indices.end(), {a, b, c});
}

// ---- shapes ----

void Painter::FillRect(const Rect& rect, Color color) {
    Quad quad{{{rect.XMin(), rect.YMin()}, {rect.XMin(), rect.YMax()}, {rect.XMax(), rect.YMax()},
               {rect.XMax(), rect.YMin()}}};
    FillQuad(quad, color);
}

void Painter::FillQuad(const Quad& quad, Color color, SDL_Texture* texture, bool flipV) {
    if (!(color.a > 0.0f)) return;
    if (!activeClip_) return;
    if (std::optional<SDL_FRect> upright = Upright(quad); upright && !flipV) {
        // Upright rectangles are plain fills and blits: far cheaper than triangles in software.
        UseImmediate(activeClip_);
        Blit(*upright, color, texture);
        return;
    }
    Use(texture, activeClip_);
    // Texture rows run top-down; the quad's v runs bottom-up.
    const float top = flipV ? 1.0f : 0.0f;
    const float bottom = flipV ? 0.0f : 1.0f;
    const int a = Push(quad.p[0], color, {0.0f, bottom});
    const int b = Push(quad.p[1], color, {0.0f, top});
    const int c = Push(quad.p[2], color, {1.0f, top});
    const int d = Push(quad.p[3], color, {1.0f, bottom});
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Painter::FillPolygonUv(const Quad& quad, const std::vector<Vector2>& uvs, Color color, SDL_Texture* texture) {
    if (uvs.size() < 3 || !(color.a > 0.0f) || !activeClip_) return;
    Use(texture, activeClip_);
    const int first = Push(quad.At(uvs[0].x, uvs[0].y), color, {uvs[0].x, 1.0f - uvs[0].y});
    int previous = -1;
    for (size_t i = 1; i < uvs.size(); ++i) {
        const int index = Push(quad.At(uvs[i].x, uvs[i].y), color, {uvs[i].x, 1.0f - uvs[i].y});
        if (previous >= 0) Triangle(first, previous, index);
        previous = index;
    }
}

void Painter::FillDisc(const Quad& quad, Color color) {
    if (!(color.a > 0.0f) || !activeClip_) return;
    const Vector2 centre = quad.At(0.5f, 0.5f);
    const Vector2 a = quad.XAxis() * 0.5f;
    const Vector2 b = quad.YAxis() * 0.5f;
    const float ra = Length(a);
    const float rb = Length(b);
    if (ra < 1.0f || rb < 1.0f) {
        FillQuad(quad, color);
        return;
    }
    // A circle looks the same however it is turned: one disc image, scaled and tinted.
    const bool circle = std::fabs(ra - rb) <= 0.01f * ra && std::fabs(a.x * b.x + a.y * b.y) <= 0.01f * ra * rb;
    if (circle) {
        const int diameter = std::max(static_cast<int>(std::lround(2.0f * ra)), 1);
        if (SDL_Texture* disc = DiscImage(diameter, ToSdl(color))) {
            UseImmediate(activeClip_);
            const float d = static_cast<float>(diameter);
            Blit(SDL_FRect{std::round(centre.x - d * 0.5f), std::round(static_cast<float>(height_) - centre.y - d * 0.5f),
                           d, d},
                 Color::White(), disc);
            return;
        }
    }
    Use(nullptr, activeClip_);
    const int segments = std::clamp(static_cast<int>(std::max(ra, rb) * 0.5f), 16, 96);
    // A one-pixel soft edge: solid to half a pixel inside the rim, fading out to half a pixel past it.
    const float ia = 1.0f - 0.5f / ra;
    const float ib = 1.0f - 0.5f / rb;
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

void Painter::DrawTextBlock(const Quad& frame, const RichText& rich, int pixelSize, int wrapWidth,
                            TextAlign align, int verticalAlign, Color color) {
    if (rich.text.empty() || pixelSize < 1 || !(color.a > 0.0f)) return;
    const TextImage image = text_.Get(rich, pixelSize, wrapWidth, align, ToSdl(color));
    if (image.texture == nullptr) return;
    const Vector2 xAxis = frame.XAxis();
    const Vector2 yAxis = frame.YAxis();
    const float width = Length(xAxis);
    const float height = Length(yAxis);
    const Vector2 dx = width > 0.0f ? xAxis * (1.0f / width) : Vector2{1.0f, 0.0f};
    const Vector2 dy = height > 0.0f ? yAxis * (1.0f / height) : Vector2{0.0f, 1.0f};
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    const float x = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? (width - w) * 0.5f : width - w;
    const float y = verticalAlign == 0 ? height - h : verticalAlign == 1 ? (height - h) * 0.5f : 0.0f;
    const Vector2 origin = frame.p[0] + dx * x + dy * y;
    const Quad quad{{origin, origin + dy * h, origin + dx * w + dy * h, origin + dx * w}};
    FillQuad(quad, Color::White(), image.texture);
}

void Painter::DrawCaption(const Quad& quad, const std::string& caption, Color color) {
    if (caption.empty()) return;
    const float width = Length(quad.XAxis());
    const float height = Length(quad.YAxis());
    int size = static_cast<int>(std::min(width, height) * kCaptionHeight);
    if (size < kSmallestCaption) return;
    const SDL_Point measured = text_.Measure(caption, size);
    if (measured.x > 0 && static_cast<float>(measured.x) > width * kCaptionMaxWidth)
        size = static_cast<int>(static_cast<float>(size) * width * kCaptionMaxWidth / static_cast<float>(measured.x));
    if (size < kSmallestCaption) return;
    // Upright whatever the shape's turn, so a rolled "6" never reads as "9".
    const Vector2 centre = quad.At(0.5f, 0.5f);
    const float half = std::max(width, height) * 0.5f;
    const Quad upright{{centre + Vector2{-half, -half}, centre + Vector2{-half, half}, centre + Vector2{half, half},
                        centre + Vector2{half, -half}}};
    DrawTextBlock(upright, PlainText(caption), size, 0, TextAlign::Center, 1, color);
}

void Painter::Polyline(const std::vector<Vector2>& points, const std::vector<float>& halfWidths,
                       const std::vector<Color>& colors, bool loop) {
    if (points.size() < 2 || !activeClip_) return;
    Use(nullptr, activeClip_);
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

std::optional<SDL_FRect> Painter::Upright(const Quad& quad) const {
    constexpr float kSlack = 0.05f;
    const Vector2* p = quad.p;
    const bool upright = std::fabs(p[0].x - p[1].x) <= kSlack && std::fabs(p[3].x - p[2].x) <= kSlack &&
                         std::fabs(p[0].y - p[3].y) <= kSlack && std::fabs(p[1].y - p[2].y) <= kSlack &&
                         p[3].x > p[0].x && p[1].y > p[0].y;
    if (!upright) return std::nullopt;
    return SDL_FRect{p[0].x, static_cast<float>(height_) - p[1].y, p[3].x - p[0].x, p[1].y - p[0].y};
}

void Painter::Blit(const SDL_FRect& target, Color color, SDL_Texture* texture) {
    if (texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
        SDL_RenderFillRectF(renderer_, &target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Color mod = ToSdl(color);
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    if (tinted) {
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
    }
    SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    if (tinted) {
        // Geometry colours come from the vertices; the image's own modulation goes back to none.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

SDL_Texture* Painter::DiscImage(int diameter, SDL_Color color) {
    if (diameter > kMaxDiscImage) return nullptr;
    const uint64_t key = (uint64_t(static_cast<uint32_t>(diameter)) << 32) |
                         (uint64_t{color.r} << 24) | (uint64_t{color.g} << 16) | (uint64_t{color.b} << 8) | color.a;
    auto found = discs_.find(key);
    if (found != discs_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888)) {
        const float r = static_cast<float>(diameter) * 0.5f;
        for (int y = 0; y < diameter; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) +
                                                  static_cast<ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < diameter; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - r;
                const float dy = static_cast<float>(y) + 0.5f - r;
                // Coverage falls from 1 to 0 across the rim's pixel.
                const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                row[x] = SDL_MapRGBA(surface->format, color.r, color.g, color.b,
                                     static_cast<Uint8>(std::lround(coverage * static_cast<float>(color.a))));
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    discs_.emplace(key, Disc{texture, frame_});
    return texture;
}

// ---- sprites ----

SDL_Texture* Painter::TextureOf(const Sprite& sprite) {
    if (sprite.texture.empty()) return nullptr;
    auto found = textures_.find(sprite.texture);
    if (found != textures_.end()) return found->second;
    const std::filesystem::path file = Resources::Root() / sprite.texture;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        Log::Error(Concat({"Presenter: cannot read the image ", file.string(), " (", IMG_GetError(), "); sprite ",
                           sprite.name, " is drawn as its placeholder"}));
    }
    textures_.emplace(sprite.texture, texture);
    return texture;
}

void Painter::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) {
    if (SDL_Texture* texture = TextureOf(sprite)) {
        FillQuad(quad, tint, texture);
        return;
    }
    const SpritePlaceholder& look = sprite.placeholder;
    const Color fill = look.color * tint;
    if (look.shape == PlaceholderShape::Disc) {
        FillDisc(quad, fill);
    } else {
        FillQuad(quad, fill);
    }
    DrawCaption(quad, look.caption, look.captionColor.WithAlpha(look.captionColor.a * tint.a));
}

// ---- world ----

std::optional<Rect> Painter::MaskRect(const SpriteMask& mask, const Camera& camera) const {
    const SpriteRef& sprite = mask.GetSprite();
    if (sprite == nullptr) return std::nullopt;
    return Bounds(Project(SpriteCorners(*sprite, sprite->SizeUnits(), false, false), mask.GetTransform(), camera));
}

void Painter::DrawWorld(const Renderer& renderer, const Camera& camera, const std::vector<const SpriteMask*>& masks) {
    if (const auto* sprite = dynamic_cast<const SpriteView*>(&renderer)) {
        DrawSpriteView(*sprite, camera, masks);
    } else if (const auto* text = dynamic_cast<const TextRenderer*>(&renderer)) {
        DrawTextRenderer(*text, camera);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
        DrawLine(*line, camera);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&renderer)) {
        DrawTrail(*trail, camera);
    } else if (const auto* particles = dynamic_cast<const ParticleSystemRenderer*>(&renderer)) {
        DrawParticles(*particles, camera);
    }
    // Masks only clip; skeletons carry no drawable geometry of their own.
}

void Painter::DrawSpriteView(const SpriteView& renderer, const Camera& camera,
                                 const std::vector<const SpriteMask*>& masks) {
    const SpriteRef& sprite = renderer.GetSprite();
    if (sprite == nullptr) return;
    const Quad quad =
        Project(SpriteCorners(*sprite, renderer.Size(), renderer.FlipX(), renderer.FlipY()), renderer.GetTransform(), camera);
    const SpriteMaskInteraction interaction = renderer.MaskInteraction();
    if (interaction == SpriteMaskInteraction::None) {
        activeClip_ = cameraClip_;
        DrawSprite(*sprite, quad, renderer.GetColor());
        return;
    }
    std::vector<Rect> holes;
    for (const SpriteMask* mask : masks) {
        if (!mask->AffectsPosition(renderer.SortingLayerValue(), renderer.SortingOrder())) continue;
        if (std::optional<Rect> rect = MaskRect(*mask, camera)) holes.push_back(*rect);
    }
    // Inside: the union of the masks as disjoint pieces; outside: the camera's rectangle less every mask.
    std::vector<Rect> pieces;
    if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
        for (size_t i = 0; i < holes.size(); ++i) {
            std::vector<Rect> part{holes[i]};
            for (size_t j = 0; j < i; ++j) {
                std::vector<Rect> next;
                for (const Rect& r : part)
                    for (const Rect& s : Subtract(r, holes[j])) next.push_back(s);
                part = std::move(next);
            }
            pieces.insert(pieces.end(), part.begin(), part.end());
        }
    } else if (cameraClip_) {
        pieces.push_back(*cameraClip_);
        for (const Rect& hole : holes) {
            std::vector<Rect> next;
            for (const Rect& r : pieces)
                for (const Rect& s : Subtract(r, hole)) next.push_back(s);
            pieces = std::move(next);
        }
    }
    for (const Rect& piece : pieces) {
        activeClip_ = cameraClip_ ? Intersect(*cameraClip_, piece) : std::nullopt;
        if (activeClip_) DrawSprite(*sprite, quad, renderer.GetColor());
    }
}

void Painter::DrawTextRenderer(const TextRenderer& renderer, const Camera& camera) {
    const RichText rich = renderer.RichText() ? ParseRichText(renderer.Text()) : PlainText(renderer.Text());
    if (rich.text.empty()) return;
    const Transform& transform = renderer.GetTransform();
    const Vector2 origin = Flat(camera.WorldToScreenPoint(transform.Position()));
    const Vector2 right = Flat(camera.WorldToScreenPoint(transform.TransformPoint(Vector3::Right()))) - origin;
    const Vector2 up = Flat(camera.WorldToScreenPoint(transform.TransformPoint(Vector3::Up()))) - origin;
    const float lineUnits = renderer.FontSize() * renderer.CharacterSize() / 10.0f;
    const int size = static_cast<int>(std::lround(lineUnits * Length(up)));
    if (size < 1) return;
    TextAlign align = TextAlign::Center;
    if (renderer.GetAlignment() == TextRenderer::Alignment::Left) align = TextAlign::Left;
    if (renderer.GetAlignment() == TextRenderer::Alignment::Right) align = TextAlign::Right;
    if (!(renderer.GetColor().a > 0.0f)) return;
    const TextImage image = text_.Get(rich, size, 0, align, ToSdl(renderer.GetColor()));
    if (image.texture == nullptr) return;
    const Vector2 dx = Normalized(right);
    const Vector2 dy = Normalized(up);
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    const float x = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -w * 0.5f : -w;
    const Vector2 corner = origin + dx * x - dy * (h * 0.5f);
    activeClip_ = cameraClip_;
    FillQuad(Quad{{corner, corner + dy * h, corner + dx * w + dy * h, corner + dx * w}}, Color::White(),
             image.texture);
}

namespace {

struct Strip {
    std::vector<Vector2> points;
    std::vector<float> halfWidths;
    std::vector<Color> colors;
};

// A line's points on the screen with widths and colours at `t` along it (0 start, 1 end).
template <class PointAt, class TAt>
Strip MakeStrip(size_t count, const LineStyle& style, const Camera& camera, PointAt pointAt, TAt tAt) {
    Strip strip;
    if (count == 0) return strip;
    const float ppu = PixelsPerUnit(camera, pointAt(0));
    for (size_t i = 0; i < count; ++i) {
        const float t = tAt(i);
        strip.points.push_back(Flat(camera.WorldToScreenPoint(pointAt(i))));
        const float width = style.startWidth + (style.endWidth - style.startWidth) * t;
        strip.halfWidths.push_back(std::max(width * ppu * 0.5f, 0.5f));
        strip.colors.push_back(Color::LerpUnclamped(style.startColor, style.endColor, t));
    }
    return strip;
}

}  // namespace

void Painter::DrawLine(const LineRenderer& renderer, const Camera& camera) {
    const std::vector<Vector3> positions = renderer.WorldPositions();
    const size_t n = positions.size();
    const Strip strip = MakeStrip(
        n, renderer.Style(), camera, [&](size_t i) { return positions[i]; },
        [n](size_t i) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; });
    activeClip_ = cameraClip_;
    Polyline(strip.points, strip.halfWidths, strip.colors, renderer.Loop());
}

void Painter::DrawTrail(const TrailRenderer& renderer, const Camera& camera) {
    const std::vector<TrailRenderer::Point>& points = renderer.Points();
    const size_t n = points.size();
    // Points run oldest first; the trail's start is at the object, its newest point.
    const Strip strip = MakeStrip(
        n, renderer.Style(), camera, [&](size_t i) { return points[i].position; },
        [n](size_t i) { return n > 1 ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 0.0f; });
    activeClip_ = cameraClip_;
    Polyline(strip.points, strip.halfWidths, strip.colors, false);
}

void Painter::DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera) {
    const ParticleSystem* system = renderer.GetComponent<ParticleSystem>();
    if (system == nullptr || system->Particles().empty()) return;
    const float ppu = PixelsPerUnit(camera, system->Particles().front().position);
    activeClip_ = cameraClip_;
    for (const Particle& particle : system->Particles()) {
        const Vector2 c = Flat(camera.WorldToScreenPoint(particle.position));
        const float r = std::max(particle.size * renderer.SizeScale() * ppu * 0.5f, 0.5f);
        FillDisc(Quad{{c + Vector2{-r, -r}, c + Vector2{-r, r}, c + Vector2{r, r}, c + Vector2{r, -r}}},
                 particle.color);
    }
}

// ---- UI ----

void Painter::DrawGroup(const UiDrawGroup& group) {
    const Camera* camera = group.camera.Get();
    for (const UiDrawItem& item : group.items) {
        const Graphic* graphic = item.graphic.Get();
        if (graphic == nullptr) continue;
        Quad quad;
        for (size_t i = 0; i < 4; ++i)
            quad.p[i] = RectTransformUtility::WorldToScreenPoint(camera, item.worldCorners[i]);
        activeClip_ = cameraClip_;
        if (item.screenClip && activeClip_) activeClip_ = Intersect(*activeClip_, *item.screenClip);
        if (!activeClip_) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            DrawImage(*image, item, quad);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            DrawText(*text, item, quad);
        }
    }
}

void Painter::DrawImage(const Image& image, const UiDrawItem& item, const Quad& frame) {
    const SpriteRef& sprite = image.GetSprite();
    Quad quad = frame;
    if (sprite != nullptr && image.PreserveAspect() && sprite->sizePixels.y > 0.0f) {
        const float aspect = sprite->sizePixels.x / sprite->sizePixels.y;
        const float w = Length(frame.XAxis());
        const float h = Length(frame.YAxis());
        if (w > 0.0f && h > 0.0f) {
            const float u = w / h > aspect ? aspect * h / w : 1.0f;
            const float v = w / h > aspect ? 1.0f : w / (aspect * h);
            const float u0 = (1.0f - u) * 0.5f;
            const float v0 = (1.0f - v) * 0.5f;
            quad = Quad{{frame.At(u0, v0), frame.At(u0, v0 + v), frame.At(u0 + u, v0 + v), frame.At(u0 + u, v0)}};
        }
    }
    if (image.Type() == ImageType::Filled && image.FillAmount() < 1.0f) {
        if (!(image.FillAmount() > 0.0f)) return;
        SDL_Texture* texture = sprite != nullptr ? TextureOf(*sprite) : nullptr;
        const Color color =
            sprite != nullptr && texture == nullptr ? sprite->placeholder.color * item.color : item.color;
        FillPolygonUv(quad, FilledPolygon(image), color, texture);
        return;
    }
    if (sprite != nullptr) {
        DrawSprite(*sprite, quad, item.color);
    } else {
        FillQuad(quad, item.color);
    }
}

void Painter::DrawText(const Text& text, const UiDrawItem& item, const Quad& quad) {
    const RichText rich = text.RichText() ? ParseRichText(text.GetText()) : PlainText(text.GetText());
    const std::string& content = rich.text;
    if (content.empty()) return;
    const RectTransform* rect = text.GetRectTransform();
    const Rect local = rect != nullptr ? rect->GetRect() : Rect{};
    const float width = Length(quad.XAxis());
    const float height = Length(quad.YAxis());
    float scale = 1.0f;
    if (std::fabs(local.width) > 1e-6f) {
        scale = width / std::fabs(local.width);
    } else if (std::fabs(local.height) > 1e-6f) {
        scale = height / std::fabs(local.height);
    }
    float size = text.FontSize() * scale;
    if (text.AutoSize()) {
        // The largest size between the bounds whose text fits the rectangle.
        const float smallest = text.FontSizeMin() * scale;
        size = text.FontSizeMax() * scale;
        while (size > smallest) {
            const int px = static_cast<int>(size);
            const SDL_Point line = text_.Measure(content, px);
            const float lines = text.WordWrap() && width > 0.0f
                                    ? std::ceil(static_cast<float>(line.x) / width)
                                    : 1.0f;
            const bool fitsWidth = text.WordWrap() || static_cast<float>(line.x) <= width;
            if (fitsWidth && lines * static_cast<float>(text_.LineHeight(px)) <= height) break;
            size = std::max(size * 0.9f, smallest);
            if (size <= smallest) break;
        }
    }
    const int wrap = text.WordWrap() ? std::max(static_cast<int>(width), 1) : 0;
    DrawTextBlock(quad, rich, static_cast<int>(std::lround(size)), wrap, HorizontalOf(text.Alignment()),
                  VerticalOf(text.Alignment()), item.color);
}

// ---- frame ----

void Painter::DrawFrame(int width, int height) {
    width_ = width;
    height_ = height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    appliedClip_.reset();
    clipKnown_ = true;
    const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Black where no camera clears; skipped when the first camera clears the whole screen anyway.
    const bool firstClearsAll = !cameras.empty() &&
                                (cameras.front()->ClearFlags() == CameraClearFlags::SolidColor ||
                                 cameras.front()->ClearFlags() == CameraClearFlags::Skybox) &&
                                Intersect(screen, cameras.front()->PixelRect()) == std::optional<Rect>(screen);
    if (!firstClearsAll) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const std::vector<UiDrawGroup> groups = UiDrawList::Collect();
    const std::vector<Renderer*> renderers = DrawList::Build();
    std::vector<const SpriteMask*> masks;
    for (const Renderer* r : renderers)
        if (const auto* mask = dynamic_cast<const SpriteMask*>(r)) masks.push_back(mask);

    for (const Camera* camera : cameras) {
        cameraClip_ = Intersect(screen, camera->PixelRect());
        if (!cameraClip_) continue;
        const CameraClearFlags clear = camera->ClearFlags();
        if (clear == CameraClearFlags::SolidColor || clear == CameraClearFlags::Skybox) {
            activeClip_ = cameraClip_;
            FillRect(*cameraClip_, camera->BackgroundColor().WithAlpha(1.0f));
        }
        const unsigned cullingMask = camera->CullingMask();
        for (const Renderer* renderer : renderers) {
            const int layer = renderer->Owner().Layer();
            if ((cullingMask & (1u << static_cast<unsigned>(layer))) == 0) continue;
            DrawWorld(*renderer, *camera, masks);
        }
        for (const UiDrawGroup& group : groups)
            if (group.camera.Get() == camera) DrawGroup(group);
    }
    cameraClip_ = screen;
    for (const UiDrawGroup& group : groups)
        if (group.camera == nullptr) DrawGroup(group);
    Flush();
    activeClip_.reset();
    text_.EndFrame();
    // Disc images of sizes no longer on screen (a pop-in's passing sizes) go after a while.
    const uint64_t now = frame_++;
    for (auto it = discs_.begin(); it != discs_.end();) {
        if (it->second.lastUsed + TextCache::kKeepFrames < now) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = discs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
