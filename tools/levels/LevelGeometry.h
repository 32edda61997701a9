#pragma once
// LevelGeometry: a level's pieces as the shapes their templates give them, in board space, for the level
// check (inside the board, no overlaps) and the generator (what fits where). Needs the engine run's
// catalogues and look.
#include "modes/pegfall/level/LevelData.h"

namespace PegfallLevels {

// A collider: a circle, or a box turned by `angle` (radians); `none` for a kind without one (a chain).
struct Shape {
    bool none = true;
    bool circle = true;
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float angle = 0.0f;

    // The half extents of the shape's bounding box.
    float ExtentX() const;
    float ExtentY() const;
};

// The ball level a piece shows or eats (0 for the other kinds).
int BallLevelOf(const Pegfall::PieceData& piece);
// The collider `piece` gets from its template (ball-like kinds scaled by their level, the rest by size).
Shape ShapeOf(const Pegfall::PieceData& piece);
// How deep two shapes overlap (negative: the gap between them).
float Overlap(const Shape& a, const Shape& b);

}  // namespace PegfallLevels
