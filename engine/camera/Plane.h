#pragma once
// Plane: the points p with Dot(normal, p) + distance == 0; `normal` is a unit vector.
#include <cmath>
#include <optional>

#include "engine/camera/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::Back();
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through `inPoint`, facing `inNormal` (normalised here).
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    // The world plane z = 0 with its normal towards -z (towards a camera in front of the board).
    static Plane ZZero() { return Plane(Vector3::Back(), Vector3::Zero()); }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

    // Distance along `ray` to where it meets the plane; none when the ray runs parallel to the plane or
    // the plane lies behind the ray's origin. A ray starting on the plane meets it at distance 0.
    std::optional<float> Raycast(const Ray& ray) const {
        const float along = Vector3::Dot(ray.direction, normal);
        if (std::fabs(along) < 1e-7f) return std::nullopt;
        const float enter = -(Vector3::Dot(ray.origin, normal) + distance) / along;
        if (!(enter >= 0.0f)) return std::nullopt;
        return enter;
    }
    // The point where `ray` meets the plane, as Raycast decides.
    std::optional<Vector3> Intersect(const Ray& ray) const {
        const std::optional<float> enter = Raycast(ray);
        if (!enter) return std::nullopt;
        return ray.GetPoint(*enter);
    }
};

}  // namespace engine
