#pragma once
// 4x4 float matrix, row-major storage, acting on column vectors (p' = M * p).
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // m[row][column]
    std::array<std::array<float, 4>, 4> m{};

    static Matrix4x4 Identity();
    static Matrix4x4 Zero() { return {}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::Identity(), Vector3::One()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }

    float& operator()(int row, int column) {
        return m[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    float operator()(int row, int column) const {
        return m[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }

    Matrix4x4 Transpose() const;
    float Determinant() const;
    // General inverse; a singular matrix yields the zero matrix.
    Matrix4x4 Inverse() const;

    // Point with the projective divide (w of 0 leaves the point undivided).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Point through the affine part only (faster; ignores the bottom row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: the upper 3x3 only.
    Vector3 MultiplyVector(Vector3 v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

}  // namespace engine
