#pragma once
// Internal: world-space boxes of local shapes.
#include <initializer_list>

#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Bounds.h"

namespace engine::detail {

// The world box of the local points.
inline Bounds WorldBoxOf(const Transform& transform, std::initializer_list<Vector3> localPoints) {
    const Matrix4x4 toWorld = transform.LocalToWorldMatrix();
    bool first = true;
    Bounds box;
    for (Vector3 p : localPoints) {
        const Vector3 w = toWorld.MultiplyPoint3x4(p);
        if (first) {
            box = Bounds(w, Vector3::Zero());
            first = false;
        } else {
            box.Encapsulate(w);
        }
    }
    return box;
}

// The world box of a rectangle of `size` local units placed by its normalised `pivot` (mirrored about
// the pivot when flipped), as sprites are drawn.
inline Bounds WorldBoxOfRect(const Transform& transform, Vector2 size, Vector2 pivot, bool flipX = false,
                             bool flipY = false) {
    float x0 = -pivot.x * size.x;
    float x1 = (1.0f - pivot.x) * size.x;
    float y0 = -pivot.y * size.y;
    float y1 = (1.0f - pivot.y) * size.y;
    if (flipX) {
        const float t = x0;
        x0 = -x1;
        x1 = -t;
    }
    if (flipY) {
        const float t = y0;
        y0 = -y1;
        y1 = -t;
    }
    return WorldBoxOf(transform, {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}});
}

}  // namespace engine::detail
