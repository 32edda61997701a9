/*
 * Works out shapes, rectangles and colours for drawing, without touching SDL's renderer or keeping
 * any state. Corners from SpriteCorners are in the form Project takes to the screen, and Bounds
 * then encloses the projected quad in an upright rectangle. Intersect and Subtract cut such
 * rectangles, while FilledPolygon works in a unit square whose y runs up, leaving the scaling to
 * its caller.
 */
#include "engine/present/detail/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Image.h"

namespace engine::detail {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so a negative rest is lifted by a turn: -90 becomes 270.
float Wrap360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

// Where the ray from `from` (inside or on the unit square) at `degrees` leaves the square.
Vector2 Exit(Vector2 from, float degrees) {
    const float dx = std::cos(degrees * kPi / 180.0f);
    const float dy = std::sin(degrees * kPi / 180.0f);
    // Takes the nearest of the sides the ray heads for. Directions below 1e-6 count as parallel to
    // a side, which avoids dividing by almost zero at 90 or 180 degrees. From (0.5, 0.5) at 0
    // degrees t is 0.5 and the exit (1, 0.5).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - from.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -from.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - from.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -from.y / dy);
    return {from.x + dx * t, from.y + dy * t};
}

}  // namespace
Uint8 Channel(float value) {
    // Clamped before scaling, so values outside 0 to 1 cannot wrap around in the byte; 0.5 gives
    // 128.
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
    // A zero vector stays zero instead of being divided by its length.
    return length > 0.0f ? v * (1.0f / length) : Vector2{0.0f, 0.0f};
}

// The local rectangle a sprite covers: its drawn size around its pivot, mirrored by the flips.
std::array<Vector3, 4> SpriteCorners(const Sprite& sprite, Vector2 size, bool flipX, bool flipY) {
    // The pivot is a share of the size: 0.5 of a width of 2 spans -1 to 1. A flip mirrors around
    // the pivot, so with pivot 0 the span 0 to 2 becomes 0 to -2. The corner order stays the same,
    // so an image laid on by index comes out mirrored.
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
    // Measures how far a step of one world unit moves on the screen. Under a perspective camera
    // the answer depends on the point's depth, so it holds for that point alone.
    return Length(Flat(camera.WorldToScreenPoint(point + up)) - Flat(camera.WorldToScreenPoint(point)));
}

// For a turned quad this is larger than the quad itself.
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

// The part of the unit square a filled image shows, as a fan around its first point.
std::vector<Vector2> FilledPolygon(const Image& image) {
    const float f = image.FillAmount();
    // Keeps the origin within 0 to 3, the range of the four-entry tables below.
    const int origin = image.FillOrigin() & 3;
    switch (image.GetFillMethod()) {
        case FillMethod::Horizontal: {
            // Origin 1 fills from the right, every other value from the left: at 0.25 the strip is
            // 0.75 to 1 or 0 to 0.25.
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
    // A clockwise sweep starts at the sector's other end: Radial90 at origin 0 runs from 90 down
    // to 0 degrees. A full circle starts at the same angle both ways.
    const float start = full || dir > 0.0f ? startCcw : startCcw + span;
    const float sweep = span * f;
    std::vector<Vector2> fan{pivot, Exit(pivot, start)};
    std::vector<std::pair<float, Vector2>> corners;
    // Corners of the square passed by the sweep must join the fan, or its edge would cut them off.
    // Half a full circle, counter-clockwise from -90, passes (1, 0) at 45 and (1, 1) at 135
    // degrees, giving the centre, (0.5, 0), (1, 0), (1, 1), (0.5, 1).
    for (Vector2 c : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        // A corner that is the pivot itself has no direction.
        if (Length(c - pivot) < 1e-6f) continue;
        const float angle = std::atan2(c.y - pivot.y, c.x - pivot.x) * 180.0f / kPi;
        const float progress = Wrap360(dir * (angle - start));
        // The margins leave out corners lying on the sweep's two ends, which the Exit points
        // already supply.
        if (progress > 1e-4f && progress < sweep - 1e-4f) corners.emplace_back(progress, c);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [progress, c] : corners) fan.push_back(c);
    fan.push_back(Exit(pivot, start + dir * sweep));
    return fan;
}

// Relies on TextAnchor counting row by row, three to a row from the left: 5 is right (5 % 3 = 2)
// and middle (5 / 3 = 1).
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

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that merely touch share no area and count as apart, so a returned one has a
    // positive width and height.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect::MinMax(x0, y0, x1, y1);
}

std::vector<Rect> Subtract(const Rect& from, const Rect& hole) {
    const std::optional<Rect> cut = Intersect(from, hole);
    if (!cut) return {from};
    std::vector<Rect> out;
    // Drops strips without area, so a hole covering all of `from` leaves an empty list.
    const auto add = [&out](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) out.push_back(Rect::MinMax(x0, y0, x1, y1));
    };
    // The strips below and above take the full width, the side ones only the cut's height, so no
    // two overlap. A 10 x 10 square with a hole from 2 to 4 both ways leaves areas of 20, 60, 4
    // and 12, together 96.
    add(from.XMin(), from.YMin(), from.XMax(), cut->YMin());  // below
    add(from.XMin(), cut->YMax(), from.XMax(), from.YMax());  // above
    add(from.XMin(), cut->YMin(), cut->XMin(), cut->YMax());  // left
    add(cut->XMax(), cut->YMin(), from.XMax(), cut->YMax());  // right
    return out;
}

}  // namespace engine::detail
