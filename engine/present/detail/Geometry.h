#pragma once
// The presenter's screen geometry: quads (a shape's corners on the screen, origin bottom-left), the
// rectangles clips are made of, where a sprite's corners land and the part of an image a fill shows.
#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Camera;
class Image;
class Transform;
}  // namespace engine

namespace engine::detail {

enum class TextAlign { Left, Center, Right };

// A parallelogram on the screen: bottom-left, top-left, top-right, bottom-right.
struct Quad {
    Vector2 p[4];
    // The point at (u, v) of the unit square mapped onto the quad.
    Vector2 At(float u, float v) const { return p[0] + (p[3] - p[0]) * u + (p[1] - p[0]) * v; }
    Vector2 XAxis() const { return p[3] - p[0]; }
    Vector2 YAxis() const { return p[1] - p[0]; }
    Vector2 Centre() const { return At(0.5f, 0.5f); }
};

Uint8 Channel(float value);
SDL_Color ToSdl(Color c);
float Length(Vector2 v);
Vector2 Normalized(Vector2 v);
inline Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// The local rectangle a sprite covers: its drawn size around its pivot, mirrored by the flips.
std::array<Vector3, 4> SpriteCorners(const Sprite& sprite, Vector2 size, bool flipX, bool flipY);
Quad Project(const std::array<Vector3, 4>& local, const Transform& transform, const Camera& camera);
// Screen pixels per world unit at `point`, measured along the camera's up axis.
float PixelsPerUnit(const Camera& camera, Vector3 point);

Rect Bounds(const Quad& quad);
std::optional<Rect> Intersect(const Rect& a, const Rect& b);
// `from` less `hole`, as up to four disjoint rectangles.
std::vector<Rect> Subtract(const Rect& from, const Rect& hole);

// The part of the unit square a filled image shows, as a fan around its first point.
std::vector<Vector2> FilledPolygon(const Image& image);

TextAlign HorizontalOf(TextAnchor anchor);
// 0 upper, 1 middle, 2 lower.
int VerticalOf(TextAnchor anchor);

}  // namespace engine::detail
