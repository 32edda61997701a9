// The canvas graphics: images (plain, sliced, filled, keeping their aspect) and labels.
#include <algorithm>
#include <cmath>

#include "engine/present/detail/Painter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine::detail {
namespace {

// Screen pixels per unit of the graphic's own rectangle.
float RectScale(const Graphic& graphic, const Quad& quad) {
    const RectTransform* rect = graphic.GetRectTransform();
    const Rect local = rect != nullptr ? rect->GetRect() : Rect{};
    // Width is preferred and height serves when the rectangle has no width; the thresholds keep
    // the division away from zero. A rectangle 200 units wide drawn 300 pixels wide gives 1.5.
    if (std::fabs(local.width) > 1e-6f) return Length(quad.XAxis()) / std::fabs(local.width);
    if (std::fabs(local.height) > 1e-6f) return Length(quad.YAxis()) / std::fabs(local.height);
    return 1.0f;
}

}  // namespace

// Projects each item's corners, narrows the clip and hands the item to DrawImage or DrawText by
// its type. The target keeps its clip from one item to the next, so it is set again for each one
// drawn.
void Painter::DrawGroup(const UiDrawGroup& group) {
    const Camera* camera = group.camera.Get();
    for (const UiDrawItem& item : group.items) {
        const Graphic* graphic = item.graphic.Get();
        if (graphic == nullptr) continue;
        Quad quad;
        for (size_t i = 0; i < 4; ++i) quad.p[i] = RectTransformUtility::WorldToScreenPoint(camera, item.worldCorners[i]);
        std::optional<Rect> clip = cameraClip_;
        if (item.screenClip && clip) clip = Intersect(*clip, *item.screenClip);
        // Empty means there is no camera rectangle, or the item's own clip lies outside it.
        if (!clip) continue;
        target_.SetClip(clip);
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
            // The sprite's shape is fitted into the frame and centred, in fractions of the frame.
            // A 200 x 100 sprite has aspect 2; in a 100 x 100 frame u is 1 and v is 0.5, leaving a
            // quarter free above and below.
            const float u = w / h > aspect ? aspect * h / w : 1.0f;
            const float v = w / h > aspect ? 1.0f : w / (aspect * h);
            const float u0 = (1.0f - u) * 0.5f;
            const float v0 = (1.0f - v) * 0.5f;
            quad = Quad{{frame.At(u0, v0), frame.At(u0, v0 + v), frame.At(u0 + u, v0 + v), frame.At(u0 + u, v0)}};
        }
    }
    if (image.Type() == ImageType::Filled && image.FillAmount() < 1.0f) {
        if (!(image.FillAmount() > 0.0f)) return;
        Raster* raster = nullptr;
        if (sprite != nullptr && !sprite->texture.empty() && !ImageCache::IsPicture(sprite->texture))
            raster = images_.Bitmap(sprite->texture, sprite->name);
        if (sprite != nullptr && ImageCache::IsPicture(sprite->texture)) {
            // The picture at the image's size, then the fill's part of it.
            ImageCache::PictureRequest request;
            // No turn is asked for: the image is made upright, and the quad brings in any rotation
            // when the polygon is drawn on it.
            request.size = {Length(quad.XAxis()), Length(quad.YAxis())};
            request.tint = ToSdl(item.color);
            if (sprite->border.Any()) {
                request.border = sprite->border;
                // Measured on the full frame, because the quad may have been narrowed to keep the
                // aspect while the rectangle's own units stay the same.
                request.borderScale = RectScale(image, frame);
            }
            // A side under half a pixel would round to 0, which Get raises to 1; such an image
            // skips the cache and falls through to the flat fill below.
            if (request.size.x >= 0.5f && request.size.y >= 0.5f) {
                const ImageCache::Picture picture = images_.Get(sprite->texture, sprite->name, request);
                if (picture.raster != nullptr) {
                    // The item's colour went into the request, so picture.tint already accounts
                    // for it; multiplying by item.color again would tint twice.
                    const Color mod{static_cast<float>(picture.tint.r) / 255.0f, static_cast<float>(picture.tint.g) / 255.0f,
                                    static_cast<float>(picture.tint.b) / 255.0f, static_cast<float>(picture.tint.a) / 255.0f};
                    target_.FillPolygonUv(quad, FilledPolygon(image), mod, picture.raster);
                    return;
                }
            }
        }
        // A loaded bitmap is tinted by the item's colour alone; a sprite left without a raster
        // shows its placeholder colour under that tint.
        const Color color = sprite != nullptr && raster == nullptr ? sprite->placeholder.color * item.color : item.color;
        target_.FillPolygonUv(quad, FilledPolygon(image), color, raster);
        return;
    }
    if (sprite != nullptr) {
        const float borderScale = image.Type() == ImageType::Sliced ? RectScale(image, frame) : 0.0f;
        DrawSprite(*sprite, quad, item.color, borderScale);
    } else {
        target_.FillQuad(quad, item.color);
    }
}

void Painter::DrawText(const Text& text, const UiDrawItem& item, const Quad& quad) {
    const RichText& rich = text_.Parse(text.GetText(), text.RichText());
    const std::string& content = rich.text;
    if (content.empty()) return;
    const float width = Length(quad.XAxis());
    const float height = Length(quad.YAxis());
    const float scale = RectScale(text, quad);
    const FontFace face = text.FontName() == "display" ? FontFace::Display : FontFace::Body;
    float size = text.FontSize() * scale;
    if (text.AutoSize()) {
        // The largest size between the bounds whose text fits the rectangle.
        const float smallest = text.FontSizeMin() * scale;
        size = text.FontSizeMax() * scale;
        // Shrinks by a tenth at a time: a maximum of 40 tries 40, 36, 32.4 and so on. The minimum
        // ends the search without being measured.
        while (size > smallest) {
            // Measured at the pixel size it is drawn at (below), so a text that fits is drawn inside.
            const int px = static_cast<int>(std::lround(size));
            const SDL_Point line = text_.Measure(content, face, px);
            // With wrapping, the number of lines is estimated from the measured width: 250 pixels
            // in a rectangle 100 wide count as 3, and only the height can then rule a size out.
            const float lines = text.WordWrap() && width > 0.0f ? std::ceil(static_cast<float>(line.x) / width) : 1.0f;
            const bool fitsWidth = text.WordWrap() || static_cast<float>(line.x) <= width;
            if (fitsWidth && lines * static_cast<float>(text_.LineHeight(face, px)) <= height) break;
            size = std::max(size * 0.9f, smallest);
            if (size <= smallest) break;
        }
    }
    TextStyle style;
    style.face = face;
    style.pixelSize = static_cast<int>(std::lround(size));
    // 0 stands for no wrapping, so wrapped text in a rectangle less than a pixel wide gets 1
    // instead.
    style.wrapWidth = text.WordWrap() ? std::max(static_cast<int>(width), 1) : 0;
    style.align = HorizontalOf(text.Alignment());
    DrawTextBlock(quad, rich, style, VerticalOf(text.Alignment()), item.color);
}

}  // namespace engine::detail
