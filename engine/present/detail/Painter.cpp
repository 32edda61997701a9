/*
 * Turns one engine frame into an ordered run of draws on target_, from back to front. DrawFrame
 * sets the size, gathers cameras, UI groups and renderers once, then for each camera that meets
 * the screen clears, draws the world and its UI groups; groups without a camera come last. Sprites
 * try their art first and fall back to a placeholder shape, and captions and labels share
 * DrawTextBlock. Geometry has y pointing up, so height_ must be set before a copy is placed. The
 * caches end their frame after target_ does, because queued draws point at their images.
 */
#include "engine/present/detail/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/UiDrawList.h"

namespace engine::detail {
namespace {

// Captions fill about half of the shape's smaller side, and never more than 90 % of its width.
constexpr float kCaptionHeight = 0.5f;
constexpr float kCaptionMaxWidth = 0.9f;
constexpr int kSmallestCaption = 6;
// A label over art: a little smaller than a placeholder's caption, outlined for any background.
constexpr float kLabelHeight = 0.34f;
// The outline is a share of the label's text size: 56 pixels of text get 4 pixels of outline.
constexpr float kLabelOutline = 1.0f / 14.0f;

}  // namespace

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* surface, const PainterFonts& fonts)
    : target_(renderer, surface), text_(fonts.body, fonts.display) {}

// ---- sprites ----

void Painter::FillDisc(const Quad& quad, Color color) {
    if (!(color.a > 0.0f) || !target_.Clip()) return;
    const Vector2 a = quad.XAxis() * 0.5f;
    const Vector2 b = quad.YAxis() * 0.5f;
    const float ra = Length(a);
    const float rb = Length(b);
    // A circle looks the same however it is turned: one disc image, copied unscaled.
    const bool circle = ra >= 1.0f && std::fabs(ra - rb) <= 0.01f * ra && std::fabs(a.x * b.x + a.y * b.y) <= 0.01f * ra * rb;
    // Both half axes must agree within 1 % and stand nearly at right angles: 50 and 50.4 pass, 50
    // and 51 do not.
    if (circle) {
        const int diameter = std::max(static_cast<int>(std::lround(2.0f * ra)), 1);
        if (Raster* disc = images_.Disc(diameter, ToSdl(color))) {
            const Vector2 centre = quad.Centre();
            const float d = static_cast<float>(diameter);
            // The colour went into the disc request, so the copy itself is white. Copy wants the
            // upper left corner with y down, hence the subtraction from height_.
            target_.Copy(*disc, std::round(centre.x - d * 0.5f), std::round(static_cast<float>(height_) - centre.y - d * 0.5f),
                         Color::White());
            return;
        }
    }
    target_.FillDiscTriangles(quad, color);
}

bool Painter::DrawPicture(const Sprite& sprite, const Quad& quad, Color tint, float borderScale) {
    const Vector2 x = quad.XAxis();
    const Vector2 y = quad.YAxis();
    ImageCache::PictureRequest request;
    request.size = {Length(x), Length(y)};
    // True counts as drawn, so DrawSprite does not put a placeholder in its place.
    if (request.size.x < 0.5f || request.size.y < 0.5f) return true;  // nothing to see
    // A mirrored quad is the picture flipped left to right, then turned.
    const bool mirrored = x.x * y.y - x.y * y.x < 0.0f;
    // With x = (-40, 0) and y = (0, 40) the cross product is -1600, so x is turned back to (40, 0)
    // and the picture is flipped at 0 degrees instead of being rotated by 180.
    const Vector2 along = mirrored ? x * -1.0f : x;
    request.degrees = std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
    request.flipX = mirrored;
    request.tint = ToSdl(tint);
    if (borderScale > 0.0f && sprite.border.Any()) {
        request.border = sprite.border;
        request.borderScale = borderScale;
    }
    const ImageCache::Picture picture = images_.Get(sprite.texture, sprite.name, request);
    if (picture.raster == nullptr) return false;
    const Vector2 centre = quad.Centre();
    const float cy = static_cast<float>(height_) - centre.y;
    const float w = static_cast<float>(picture.raster->Width());
    const float h = static_cast<float>(picture.raster->Height());
    const Color mod{static_cast<float>(picture.tint.r) / 255.0f, static_cast<float>(picture.tint.g) / 255.0f,
                    static_cast<float>(picture.tint.b) / 255.0f, static_cast<float>(picture.tint.a) / 255.0f};
    // An image already at its final size goes to whole pixels and needs no resampling; otherwise
    // the scale applies, so 100 pixels at 0.5 cover 50.
    if (picture.scale.x == 1.0f && picture.scale.y == 1.0f) {
        target_.Copy(*picture.raster, std::round(centre.x - w * 0.5f), std::round(cy - h * 0.5f), mod);
    } else {
        const float sw = w * picture.scale.x;
        const float sh = h * picture.scale.y;
        target_.CopyScaled(*picture.raster, SDL_FRect{centre.x - sw * 0.5f, cy - sh * 0.5f, sw, sh}, mod);
    }
    return true;
}

// Art named as a picture goes to DrawPicture, other art to the bitmap cache; when either yields
// nothing, control falls through to the placeholder.
void Painter::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, float borderScale, bool labelled) {
    if (!sprite.texture.empty()) {
        bool drawn = false;
        if (ImageCache::IsPicture(sprite.texture)) {
            drawn = DrawPicture(sprite, quad, tint, borderScale);
        } else if (Raster* bitmap = images_.Bitmap(sprite.texture, sprite.name)) {
            target_.FillQuad(quad, tint, bitmap);
            drawn = true;
        }
        if (drawn) {
            const SpriteLabel& label = sprite.label;
            if (labelled && !label.text.empty()) {
                const float side = std::min(Length(quad.XAxis()), Length(quad.YAxis()));
                // A side of 200 gives 200 * 0.34 / 14 = 4.86, rounded to 5; small sprites still
                // get 1.
                const int outline = std::max(1, static_cast<int>(std::lround(side * kLabelHeight * kLabelOutline)));
                DrawCaption(quad, label.text, label.color.WithAlpha(label.color.a * tint.a), FontFace::Display, outline,
                            label.outline.WithAlpha(label.outline.a * tint.a));
            }
            return;
        }
    }
    const SpritePlaceholder& look = sprite.placeholder;
    const Color fill = look.color * tint;
    if (look.shape == PlaceholderShape::Disc) {
        FillDisc(quad, fill);
    } else {
        target_.FillQuad(quad, fill);
    }
    DrawCaption(quad, look.caption, look.captionColor.WithAlpha(look.captionColor.a * tint.a), FontFace::Body, 0,
                Color::Black());
}

void Painter::DrawTextBlock(const Quad& frame, const RichText& rich, const TextStyle& style, int verticalAlign,
                            Color color) {
    if (rich.text.empty() || style.pixelSize < 1 || !(color.a > 0.0f)) return;
    TextStyle drawn = style;
    drawn.color = ToSdl(color);
    Raster* image = text_.Get(rich, drawn);
    if (image == nullptr) return;
    const Vector2 xAxis = frame.XAxis();
    const Vector2 yAxis = frame.YAxis();
    const float width = Length(xAxis);
    const float height = Length(yAxis);
    // An axis of zero length has no direction, so the screen's own axis stands in and nothing is
    // divided by zero.
    const Vector2 dx = width > 0.0f ? xAxis * (1.0f / width) : Vector2{1.0f, 0.0f};
    const Vector2 dy = height > 0.0f ? yAxis * (1.0f / height) : Vector2{0.0f, 1.0f};
    const float w = static_cast<float>(image->Width());
    const float h = static_cast<float>(image->Height());
    const TextAlign align = style.align;
    // Offsets run from the frame's lower left corner p[0]: in a frame 200 wide, text 120 wide
    // starts at 0, 40 or 80. Centred text larger than its frame spills out evenly on both sides.
    const float x = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? (width - w) * 0.5f : width - w;
    // 0 puts the text at the top, 1 in the middle and other values at the bottom, as y grows
    // upwards.
    const float y = verticalAlign == 0 ? height - h : verticalAlign == 1 ? (height - h) * 0.5f : 0.0f;
    Vector2 origin = frame.p[0] + dx * x + dy * y;
    const bool upright = std::fabs(dx.y) < 1e-4f && dx.x > 0.0f;
    if (upright) {
        // Whole pixels: the label is copied as it is, never resampled.
        origin = {std::round(origin.x), std::round(origin.y)};
        target_.Copy(*image, origin.x, static_cast<float>(height_) - origin.y - h, Color::White());
        return;
    }
    target_.FillQuad(Quad{{origin, origin + dy * h, origin + dx * w + dy * h, origin + dx * w}}, Color::White(), image);
}

void Painter::DrawCaption(const Quad& quad, const std::string& caption, Color color, FontFace face, int outline,
                          Color outlineColor) {
    if (caption.empty()) return;
    const float width = Length(quad.XAxis());
    const float height = Length(quad.YAxis());
    const float share = face == FontFace::Display ? kLabelHeight : kCaptionHeight;
    int size = static_cast<int>(std::min(width, height) * share);
    if (size < kSmallestCaption) return;
    const SDL_Point measured = text_.Measure(caption, face, size);
    // A 100 x 40 shape starts body text at 20 pixels; if that measures 110 wide against a limit of
    // 90, the size drops to 20 * 90 / 110 = 16.
    if (measured.x > 0 && static_cast<float>(measured.x) > width * kCaptionMaxWidth)
        size = static_cast<int>(static_cast<float>(size) * width * kCaptionMaxWidth / static_cast<float>(measured.x));
    if (size < kSmallestCaption) return;
    // Upright whatever the shape's turn, so a rolled "6" never reads as "9".
    const Vector2 centre = quad.Centre();
    // The frame is a square on the shape's centre; centring makes its exact size irrelevant to
    // where the text lands.
    const float half = std::max(width, height) * 0.5f;
    const Quad upright{{centre + Vector2{-half, -half}, centre + Vector2{-half, half}, centre + Vector2{half, half},
                        centre + Vector2{half, -half}}};
    TextStyle style;
    style.face = face;
    style.pixelSize = size;
    style.align = TextAlign::Center;
    style.outline = outline;
    style.outlineColor = ToSdl(outlineColor);
    DrawTextBlock(upright, text_.Parse(caption, false), style, 1, color);
}

// ---- frame ----

void Painter::DrawFrame(int width, int height) {
    width_ = width;
    height_ = height;
    target_.BeginFrame(width, height);
    const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Lower depths are drawn first and end up underneath; cameras of equal depth keep the order
    // AllCameras gave.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Black where no camera clears; skipped when the first camera clears the whole screen anyway.
    const bool firstClearsAll = !cameras.empty() &&
                                (cameras.front()->ClearFlags() == CameraClearFlags::SolidColor ||
                                 cameras.front()->ClearFlags() == CameraClearFlags::Skybox) &&
                                Intersect(screen, cameras.front()->PixelRect()) == std::optional<Rect>(screen);
    if (!firstClearsAll) {
        // The clip comes first: BeginFrame cleared it, and the target drops fills while none is
        // set.
        target_.SetClip(screen);
        target_.FillRect(screen, Color::Black());
    }
    const std::vector<UiDrawGroup> groups = UiDrawList::Collect();
    const std::vector<Renderer*> renderers = DrawList::Build();
    // Masks are gathered before any camera draws, since DrawWorld is handed the full list whatever
    // the drawing order.
    masks_.clear();
    for (const Renderer* r : renderers)
        if (const auto* mask = dynamic_cast<const SpriteMask*>(r)) masks_.push_back(mask);

    for (const Camera* camera : cameras) {
        cameraClip_ = Intersect(screen, camera->PixelRect());
        if (!cameraClip_) continue;
        const CameraClearFlags clear = camera->ClearFlags();
        if (clear == CameraClearFlags::SolidColor || clear == CameraClearFlags::Skybox) {
            target_.SetClip(cameraClip_);
            target_.FillRect(*cameraClip_, camera->BackgroundColor().WithAlpha(1.0f));
        }
        const unsigned cullingMask = camera->CullingMask();
        for (const Renderer* renderer : renderers) {
            const int layer = renderer->Owner().Layer();
            // The layer selects one bit, so layer 5 is drawn when the mask contains 32; it must
            // lie in 0 to 31 for the shift to be defined.
            if ((cullingMask & (1u << static_cast<unsigned>(layer))) == 0) continue;
            DrawWorld(*renderer, *camera, masks_);
        }
        for (const UiDrawGroup& group : groups)
            if (group.camera.Get() == camera) DrawGroup(group);
    }
    cameraClip_ = screen;
    for (const UiDrawGroup& group : groups)
        if (group.camera == nullptr) DrawGroup(group);
    // Draws so far were only queued; this runs them, so the images must still be alive here.
    target_.EndFrame();
    target_.SetClip(std::nullopt);
    text_.EndFrame();
    images_.EndFrame();
}

}  // namespace engine::detail
