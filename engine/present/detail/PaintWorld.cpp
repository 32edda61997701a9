// The world renderers: sprites (inside or outside sprite masks), world labels, lines, trails and
// particles, each through its camera.
#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/present/detail/Painter.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::detail {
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
    // The scale is measured at the first point and used for the whole strip, so widths do not vary
    // with depth along it. The empty case has to return before this, as there is no point 0 to
    // read.
    const float ppu = PixelsPerUnit(camera, pointAt(0));
    for (size_t i = 0; i < count; ++i) {
        const float t = tAt(i);
        strip.points.push_back(Flat(camera.WorldToScreenPoint(pointAt(i))));
        const float width = style.startWidth + (style.endWidth - style.startWidth) * t;
        // A width of 0.1 units at 100 pixels per unit gives 5 pixels to either side. The floor of
        // 0.5 keeps a line at least a pixel wide, even where its style tapers to nothing.
        strip.halfWidths.push_back(std::max(width * ppu * 0.5f, 0.5f));
        strip.colors.push_back(Color::LerpUnclamped(style.startColor, style.endColor, t));
    }
    return strip;
}

FontFace FaceOf(const std::string& font) {
    return font == "display" ? FontFace::Display : FontFace::Body;
}

}  // namespace

// A mask acts as the upright rectangle around its projected sprite, not as the sprite's shape: a
// 100 x 100 mask turned by 45 degrees clips to about 141 x 141. A mask without a sprite gives no
// rectangle.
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

// Masks work through rectangular clips: the sprite is drawn again for each visible piece, with the
// clip set to that piece. The pieces must therefore not overlap, or a translucent sprite would be
// blended twice where they do.
void Painter::DrawSpriteView(const SpriteView& renderer, const Camera& camera,
                             const std::vector<const SpriteMask*>& masks) {
    const SpriteRef& sprite = renderer.GetSprite();
    if (sprite == nullptr) return;
    const Quad quad =
        Project(SpriteCorners(*sprite, renderer.Size(), renderer.FlipX(), renderer.FlipY()), renderer.GetTransform(), camera);
    const SpriteMaskInteraction interaction = renderer.MaskInteraction();
    if (interaction == SpriteMaskInteraction::None) {
        target_.SetClip(cameraClip_);
        DrawSprite(*sprite, quad, renderer.GetColor(), 0.0f, true);
        return;
    }
    // If no mask adds a rectangle, a sprite visible inside masks has no pieces and is not drawn,
    // while one visible outside keeps the camera's whole rectangle.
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
            // Each mask gives up what earlier ones already cover. With masks spanning x 0 to 10
            // and 5 to 15 at the same height, the pieces run from 0 to 10 and from 10 to 15.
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
        const std::optional<Rect> clip = cameraClip_ ? Intersect(*cameraClip_, piece) : std::nullopt;
        target_.SetClip(clip);
        if (clip) DrawSprite(*sprite, quad, renderer.GetColor(), 0.0f, true);
    }
}

void Painter::DrawTextRenderer(const TextRenderer& renderer, const Camera& camera) {
    const RichText& rich = text_.Parse(renderer.Text(), renderer.RichText());
    if (rich.text.empty()) return;
    const Transform& transform = renderer.GetTransform();
    const Vector2 origin = Flat(camera.WorldToScreenPoint(transform.Position()));
    // One unit along each local axis is projected, so these vectors hold the object's turn and
    // scale as the camera sees them, and their lengths are pixels per local unit.
    const Vector2 right = Flat(camera.WorldToScreenPoint(transform.TransformPoint(Vector3::Right()))) - origin;
    const Vector2 up = Flat(camera.WorldToScreenPoint(transform.TransformPoint(Vector3::Up()))) - origin;
    // A font size of 36 with a character size of 0.5 makes 1.8 units; at 100 pixels per unit
    // upward the text is rendered at size 180.
    const float lineUnits = renderer.FontSize() * renderer.CharacterSize() / 10.0f;
    const int size = static_cast<int>(std::lround(lineUnits * Length(up)));
    if (size < 1) return;
    TextAlign align = TextAlign::Center;
    if (renderer.GetAlignment() == TextRenderer::Alignment::Left) align = TextAlign::Left;
    if (renderer.GetAlignment() == TextRenderer::Alignment::Right) align = TextAlign::Right;
    if (!(renderer.GetColor().a > 0.0f)) return;
    TextStyle style;
    style.face = FaceOf(renderer.Font());
    style.pixelSize = size;
    style.align = align;
    style.color = ToSdl(renderer.GetColor());
    if (style.face == FontFace::Display) {
        // The outline grows with the text, 5 pixels at size 70, and is at least 1 because the
        // integer division gives 0 below 14. Its alpha follows the text's, so both fade together.
        style.outline = std::max(1, size / 14);
        style.outlineColor = SDL_Color{40, 24, 8, static_cast<Uint8>(style.color.a * 0.6f)};
    }
    Raster* image = text_.Get(rich, style);
    if (image == nullptr) return;
    // Only the directions are kept, because the scale is already in the pixel size; the image is
    // laid down at its own width and height in pixels.
    const Vector2 dx = Normalized(right);
    const Vector2 dy = Normalized(up);
    const float w = static_cast<float>(image->Width());
    const float h = static_cast<float>(image->Height());
    // The object's position marks the left edge, middle or right edge of the text, by its
    // alignment, and the middle of its height.
    const float x = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -w * 0.5f : -w;
    const Vector2 corner = origin + dx * x - dy * (h * 0.5f);
    target_.SetClip(cameraClip_);
    // White leaves the image as it is, since the style already gave the text its colour.
    target_.FillQuad(Quad{{corner, corner + dy * h, corner + dx * w + dy * h, corner + dx * w}}, Color::White(), image);
}

void Painter::DrawLine(const LineRenderer& renderer, const Camera& camera) {
    const std::vector<Vector3> positions = renderer.WorldPositions();
    // t runs by index, not by distance: five points get 0, 0.25, 0.5, 0.75 and 1 however they are
    // spaced. A single point gets 0, which avoids dividing by n - 1.
    const size_t n = positions.size();
    const Strip strip = MakeStrip(
        n, renderer.Style(), camera, [&](size_t i) { return positions[i]; },
        [n](size_t i) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; });
    target_.SetClip(cameraClip_);
    target_.Polyline(strip.points, strip.halfWidths, strip.colors, renderer.Loop());
}

void Painter::DrawTrail(const TrailRenderer& renderer, const Camera& camera) {
    const std::vector<TrailRenderer::Point>& points = renderer.Points();
    // With five points, index 4 gets t 0 and so the start width and colour, and index 0 gets t 1.
    const size_t n = points.size();
    // Points run oldest first; the trail's start is at the object, its newest point.
    const Strip strip = MakeStrip(
        n, renderer.Style(), camera, [&](size_t i) { return points[i].position; },
        [n](size_t i) { return n > 1 ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 0.0f; });
    target_.SetClip(cameraClip_);
    target_.Polyline(strip.points, strip.halfWidths, strip.colors, false);
}

void Painter::DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera) {
    const ParticleSystem* system = renderer.GetComponent<ParticleSystem>();
    if (system == nullptr || system->Particles().empty()) return;
    // The first particle sets the scale for the whole system; the check above makes sure there is
    // one.
    const float ppu = PixelsPerUnit(camera, system->Particles().front().position);
    target_.SetClip(cameraClip_);
    const Sprite* sprite = renderer.GetSprite().get();
    for (const Particle& particle : system->Particles()) {
        const Vector2 c = Flat(camera.WorldToScreenPoint(particle.position));
        float r = std::max(particle.size * renderer.SizeScale() * ppu * 0.5f, 0.5f);
        const Quad quad{{c + Vector2{-r, -r}, c + Vector2{-r, r}, c + Vector2{r, r}, c + Vector2{r, -r}}};
        if (sprite == nullptr) {
            FillDisc(quad, particle.color);
            continue;
        }
        // Sizes in steps of four pixels: the few images a burst needs are drawn once and copied after.
        r = std::max(2.0f, std::round(r * 0.5f) * 2.0f);
        // A radius of 5.3 has become 6, so the quad is 12 pixels across, and one under 3 has
        // become 2. The discs above keep their unrounded radius.
        DrawSprite(*sprite, Quad{{c + Vector2{-r, -r}, c + Vector2{-r, r}, c + Vector2{r, r}, c + Vector2{r, -r}}},
                   particle.color);
    }
}

}  // namespace engine::detail
