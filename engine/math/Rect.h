/*
 * Keeps the corner and size exactly as given, so width and height may be negative. The edge
 * accessors put each pair in order, and the corner, containment and overlap tests go through them,
 * while Position and Size return the raw fields.
 */
#pragma once
// Axis-aligned rectangle: position of the minimum corner plus width and height (y grows up).
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // Arguments are not sorted: MinMax(5, 0, 2, 1) stores x 5 and width -3, which XMin and XMax
    // still read as 2 and 5.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return width >= 0.0f ? x : x + width; }
    constexpr float XMax() const { return width >= 0.0f ? x + width : x; }
    constexpr float YMin() const { return height >= 0.0f ? y : y + height; }
    constexpr float YMax() const { return height >= 0.0f ? y + height : y; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Inclusive of the minimum edges, exclusive of the maximum edges.
    constexpr bool Contains(Vector2 p) const {
        // Half-open, so rectangles sharing an edge never both claim a point on it, and one of zero
        // width or height contains nothing.
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    // True when the interiors intersect.
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely touch do not overlap.
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }

    // Compares raw fields, so {5, 0, -3, 1} and {2, 0, 3, 1} differ despite covering the same
    // area.
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace engine
