#pragma once
// Vector3Extension: projecting a point onto a line. Pure.
#include "engine/math/Vector3.h"

class Vector3Extension final {
public:
    Vector3Extension() = delete;

    // The point of the line through `pointOnDirection` along `direction` nearest to `point`.
    static engine::Vector3 ProjectPointOnDirection(engine::Vector3 point, engine::Vector3 pointOnDirection,
                                                   engine::Vector3 direction);
};
