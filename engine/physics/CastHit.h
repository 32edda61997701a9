#pragma once
// CastHit: one hit of a ray or circle cast (Physics::Raycast, CircleCast). The pointers are for
// immediate use (see Ref for how long engine objects live); a default hit names no shape and tests
// false.
#include "engine/math/Vector2.h"

namespace engine {

class Shape;
class PhysicsBody;

struct CastHit {
    Shape* collider = nullptr;
    PhysicsBody* rigidbody = nullptr;  // the shape's attached body, if any
    Vector2 point;                     // world point where the cast touches the shape
    Vector2 normal;                    // surface normal there, facing the cast
    Vector2 centroid;                  // ray: the point; circle cast: the circle's centre at the hit
    float distance = 0.0f;             // along the cast from its origin
    float fraction = 0.0f;             // distance / the cast's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
