#pragma once
// QuaternionExtension: rotation offsets and clamping a rotation about one axis. Pure.
#include "engine/math/Quaternion.h"

class QuaternionExtension final {
public:
    QuaternionExtension() = delete;

    // The rotation that turns `from` into `to`: inverse(from) × to.
    static engine::Quaternion CalculateOffset(engine::Quaternion from, engine::Quaternion to);
    // Divides x, y and z by w, clamps the angle about the axis (2 × atan of its component, in degrees) to
    // [minEulerAngel, maxEulerAngel] and writes it back as tan(angle / 2); returns (x, y, z, 1), which is
    // not normalized.
    static engine::Quaternion ClampAroundAxisX(engine::Quaternion q, float minEulerAngel,
                                               float maxEulerAngel);
    static engine::Quaternion ClampAroundAxisY(engine::Quaternion q, float minEulerAngel,
                                               float maxEulerAngel);
    static engine::Quaternion ClampAroundAxisZ(engine::Quaternion q, float minEulerAngel,
                                               float maxEulerAngel);
};
