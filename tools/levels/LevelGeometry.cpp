/*
 * Turns a piece's data into a flat collider and measures how deep two colliders overlap. ShapeOf
 * goes from the piece's id to its table row and from there to its look, so both must be loaded
 * before it is called. Overlap picks its test by the pair: two circles, a circle and a box, or two
 * boxes through AxisOverlap. It does not read `none`, so a caller has to leave out shapes without
 * a collider itself.
 */
#include "tools/levels/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/catalog/PegfallLook.h"
#include "modes/pegfall/pieces/BallPiece.h"

namespace PegfallLevels {
namespace {

using Pegfall::PieceId;

// How far two shapes overlap along the unit axis (ax, ay).
float AxisOverlap(const Shape& a, const Shape& b, float ax, float ay) {
    // Half the length of the shape's shadow on the axis. A box at angle 0 seen along (1, 0) gives
    // its halfWidth.
    auto reach = [&](const Shape& s) {
        if (s.circle) return s.radius;
        const float c = std::cos(s.angle);
        const float n = std::sin(s.angle);
        return std::fabs(ax * c + ay * n) * s.halfWidth + std::fabs(-ax * n + ay * c) * s.halfHeight;
    };
    // Reaches of 1 and 0.5 with centres 2 apart along the axis give -0.5, a gap of half a unit.
    const float distance = std::fabs((b.x - a.x) * ax + (b.y - a.y) * ay);
    return reach(a) + reach(b) - distance;
}

}  // namespace

float Shape::ExtentX() const {
    if (circle) return radius;
    // A box turned by a quarter has cosine 0 and sine 1, so its extent along x is its halfHeight.
    return std::fabs(std::cos(angle)) * halfWidth + std::fabs(std::sin(angle)) * halfHeight;
}

float Shape::ExtentY() const {
    if (circle) return radius;
    return std::fabs(std::sin(angle)) * halfWidth + std::fabs(std::cos(angle)) * halfHeight;
}

int BallLevelOf(const Pegfall::PieceData& piece) {
    if (const auto* leveled = dynamic_cast<const Pegfall::LeveledPieceData*>(&piece)) return leveled->Level;
    if (const auto* eater = dynamic_cast<const Pegfall::BallEaterPieceData*>(&piece)) return eater->BallLevelToEat;
    return 0;
}

Shape ShapeOf(const Pegfall::PieceData& piece) {
    Shape shape;
    const Pegfall::PieceTable::RowRef row = Pegfall::PieceTable::GetRowById(piece.Id);
    const Pegfall::PieceLook* look = row != nullptr ? Pegfall::PegfallLook::Current().FindPiece(row->linkTemplate) : nullptr;
    // `none` is still true here, and the position is left at zero.
    if (look == nullptr || look->collider == Pegfall::LookCollider::None) return shape;
    float scale = piece.Size;
    // These kinds take their scale from the ball level alone; their Size is ignored.
    if (piece.Id == PieceId::ball || piece.Id == PieceId::dynamite || piece.Id == PieceId::firework)
        scale = Pegfall::BallPiece::GetScaleByLevel(BallLevelOf(piece));
    shape.none = false;
    shape.circle = look->collider == Pegfall::LookCollider::Circle;
    shape.x = piece.Position.x;
    shape.y = piece.Position.y;
    shape.radius = look->width * 0.5f * scale;
    shape.halfWidth = look->width * 0.5f * scale;
    shape.halfHeight = look->height * 0.5f * scale;
    shape.angle = piece.EulerAngles.z * std::numbers::pi_v<float> / 180.0f;
    return shape;
}

float Overlap(const Shape& a, const Shape& b) {
    if (a.circle && b.circle) return a.radius + b.radius - std::hypot(b.x - a.x, b.y - a.y);
    if (a.circle != b.circle) {
        // The circle against the box's nearest point to its centre (its centre inside: deep).
        const Shape& circle = a.circle ? a : b;
        const Shape& box = a.circle ? b : a;
        const float c = std::cos(box.angle);
        const float n = std::sin(box.angle);
        const float dx = circle.x - box.x;
        const float dy = circle.y - box.y;
        // Turns the offset back by the box's angle, so the box can be treated as upright from here
        // on.
        const float u = dx * c + dy * n;
        const float v = -dx * n + dy * c;
        // With the centre inside, the nearest point would be the centre itself. A radius of 0.3 in
        // a box of half sides 1 and 0.5 gives 0.8.
        if (std::fabs(u) <= box.halfWidth && std::fabs(v) <= box.halfHeight) return circle.radius + std::min(box.halfWidth, box.halfHeight);
        const float lu = std::clamp(u, -box.halfWidth, box.halfWidth);
        const float lv = std::clamp(v, -box.halfHeight, box.halfHeight);
        return circle.radius - std::hypot(u - lu, v - lv);
    }
    // Two boxes: the least overlap along the four sides' normals.
    float least = 1e9f;
    // One axis with a gap is enough to part two boxes, hence the minimum. For boxes apart corner
    // to corner the result can be smaller than the true gap, never larger.
    for (const Shape* s : {&a, &b}) {
        const float c = std::cos(s->angle);
        const float n = std::sin(s->angle);
        least = std::min({least, AxisOverlap(a, b, c, n), AxisOverlap(a, b, -n, c)});
    }
    return least;
}

}  // namespace PegfallLevels
