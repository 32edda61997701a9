/*
 * Holds the parts of the UI walk that need no template, plus the geometry for hit testing its
 * results. During UiWalker::Walk, ScanUiParts reads an object's components, AddGroup opens a sort
 * group for a root or sorting-overriding canvas, and Affine::Local times the parent's matrix gives
 * the world placement. Afterwards DrawsBelow orders the groups, GroupRay turns a screen point into
 * a ray for a group, and HitRectPlane brings that ray into a rectangle's local space.
 */
#include "engine/ui/detail/UiWalk.h"

#include <cmath>
#include <typeinfo>

#include "engine/camera/Plane.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::detail {
namespace {

// Overlay pointer rays start this far in front of the screen plane and run along +z.
constexpr float kOverlayRayStart = -10000.0f;

}  // namespace

// Compares key by key, and the first difference decides: layer 0 with order 5 draws below layer 1
// with order 0. Both groups must come from the same walk, because the final tie-break, sequence,
// is unique only within one.
bool DrawsBelow(const SortGroup& a, const SortGroup& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // The farther canvas draws first, so nearer ones cover it.
    if (!a.overlay && a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
}

// `effect` enters holding the parent's combined effect and leaves with this object's enabled
// groups folded in.
UiParts ScanUiParts(const SceneObject& object, CanvasGroup::Effect& effect, std::vector<Graphic*>& graphics) {
    UiParts parts;
    graphics.clear();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c == nullptr) continue;
        // typeid matches the exact class, which makes the static_casts below valid; a component of
        // another type falls through to the dynamic_cast.
        const std::type_info& type = typeid(*c);
        if (type == typeid(RectTransform)) {
            if (parts.rect == nullptr) parts.rect = static_cast<const RectTransform*>(c);
        } else if (type == typeid(Image)) {
            if (c->IsActiveAndEnabled()) graphics.push_back(static_cast<Image*>(c));
        } else if (type == typeid(Text)) {
            if (c->IsActiveAndEnabled()) graphics.push_back(static_cast<Text*>(c));
        } else if (type == typeid(CanvasGroup)) {
            if (c->IsActiveAndEnabled())
                effect = CanvasGroup::Apply(effect, *static_cast<const CanvasGroup*>(c));
        } else if (type == typeid(Canvas)) {
            // Recorded even when disabled, because Walk has to see a disabled canvas to skip its
            // whole subtree.
            if (parts.canvas == nullptr) parts.canvas = static_cast<const Canvas*>(c);
        } else if (type == typeid(GraphicRaycaster)) {
            parts.raycaster = parts.raycaster || c->IsActiveAndEnabled();
        } else if (type == typeid(RectMask)) {
            // Enabled() is enough here: Walk has already skipped objects that are inactive in the
            // hierarchy.
            parts.mask = parts.mask || c->Enabled();
        } else if (auto* graphic = dynamic_cast<Graphic*>(c);
                   graphic != nullptr && graphic->IsActiveAndEnabled()) {
            graphics.push_back(graphic);
        }
    }
    return parts;
}

// Render mode and camera come from the root, while layer and order come from the canvas itself, so
// a nested canvas re-sorts within its root's camera.
size_t UiWalker::AddGroup(const Canvas& canvas, const Canvas& root) {
    SortGroup g;
    g.canvas = &canvas;
    g.overlay = root.EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    g.camera = g.overlay ? nullptr : root.EventCamera();
    g.cameraDepth = g.camera != nullptr ? g.camera->Depth() : 0.0f;
    g.layer = canvas.SortingLayerValue();
    g.order = canvas.SortingOrder();
    if (g.camera != nullptr) {
        const Transform& cam = g.camera->GetTransform();
        // Depth along the view axis, not straight-line distance: for a camera at z -10 looking
        // along +z, a canvas at (3, 0, 5) gets 15.
        g.distance = Vector3::Dot(canvas.GetTransform().Position() - cam.Position(), cam.Forward());
    }
    g.sequence = static_cast<int>(groups_.size());
    groups_.push_back(g);
    // An index stays valid when a later push_back moves the groups; a pointer would not.
    return groups_.size() - 1;
}

std::optional<Ray> GroupRay(const SortGroup& group, Vector2 screenPoint) {
    // Overlay canvases use screen pixels as world x and y, so the point needs no camera.
    if (group.overlay) return Ray(Vector3(screenPoint, kOverlayRayStart), Vector3::Forward());
    if (group.camera == nullptr) return std::nullopt;
    if (!group.camera->PixelRect().Contains(screenPoint)) return std::nullopt;
    return group.camera->ScreenPointToRay(screenPoint);
}

Affine Affine::FromMatrix(const Matrix4x4& matrix) {
    Affine a;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) a.m[r][c] = matrix(r, c);
    return a;
}

Affine Affine::Local(const Transform& transform) {
    const Vector3 t = transform.LocalPosition();
    const Quaternion q = transform.LocalRotation();
    const Vector3 s = transform.LocalScale();
    Affine a;
    // With a normalised quaternion, zero x, y and z mean no rotation. The off-diagonal entries
    // stay exactly zero, which the shortcut in HitRectPlane tests for.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        a.m[0][0] = s.x;
        a.m[1][1] = s.y;
        a.m[2][2] = s.z;
    } else {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        // Column by column, the rotation is multiplied by that axis's scale, so scale applies
        // before rotation. A quarter turn about z (z = w = 0.7071) gives m[0][0] = 0 and m[1][0] =
        // s.x: local x points along parent y.
        a.m[0][0] = (1.0f - 2.0f * (yy + zz)) * s.x;
        a.m[0][1] = 2.0f * (xy - wz) * s.y;
        a.m[0][2] = 2.0f * (xz + wy) * s.z;
        a.m[1][0] = 2.0f * (xy + wz) * s.x;
        a.m[1][1] = (1.0f - 2.0f * (xx + zz)) * s.y;
        a.m[1][2] = 2.0f * (yz - wx) * s.z;
        a.m[2][0] = 2.0f * (xz - wy) * s.x;
        a.m[2][1] = 2.0f * (yz + wx) * s.y;
        a.m[2][2] = (1.0f - 2.0f * (xx + yy)) * s.z;
    }
    a.m[0][3] = t.x;
    a.m[1][3] = t.y;
    a.m[2][3] = t.z;
    return a;
}

// Applies `b` first, then `a`. A parent with scale 2 and offset 10 puts a child at 5 on 2 * 5 + 10
// = 20.
Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            // The implied last row is 0 0 0 1, so only the translation column picks up a's offset.
            if (j == 3) v += a.m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

std::optional<Affine> Affine::Inverse() const {
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // The determinant scales with the cube of a uniform scale: 0.001 gives 1e-9 and passes, 1e-7
    // gives 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f) return std::nullopt;
    const float k = 1.0f / det;
    Affine inv;
    inv.m[0][0] = c00 * k;
    inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
    inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
    inv.m[1][0] = c01 * k;
    inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
    inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
    inv.m[2][0] = c02 * k;
    inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
    inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
    // Vector() ignores translation but needs the nine linear entries above filled in first. Scale
    // 2 with offset 10 inverts to scale 0.5 with offset -5.
    const Vector3 t = inv.Vector({m[0][3], m[1][3], m[2][3]});
    inv.m[0][3] = -t.x;
    inv.m[1][3] = -t.y;
    inv.m[2][3] = -t.z;
    return inv;
}

std::optional<LocalHit> HitRectPlane(const Affine& world, const Ray& ray) {
    const auto& m = world.m;
    const bool axisAligned = m[0][1] == 0.0f && m[0][2] == 0.0f && m[1][0] == 0.0f && m[1][2] == 0.0f &&
                             m[2][0] == 0.0f && m[2][1] == 0.0f;
    const Vector3 origin{m[0][3], m[1][3], m[2][3]};
    if (axisAligned && ray.direction.x == 0.0f && ray.direction.y == 0.0f) {
        // The common overlay case: no rotation, a ray straight along z. No inverse needed.
        if (m[0][0] == 0.0f || m[1][1] == 0.0f || ray.direction.z == 0.0f) return std::nullopt;
        const float t = (origin.z - ray.origin.z) / ray.direction.z;
        // Written as a negation so that NaN is rejected along with planes behind the ray's start.
        if (!(t >= 0.0f)) return std::nullopt;
        const Vector3 point = ray.GetPoint(t);
        // With origin x 540 and scale 2, a point at x 300 becomes local (300 - 540) / 2 = -120.
        return LocalHit{{(point.x - origin.x) / m[0][0], (point.y - origin.y) / m[1][1]}, point, t};
    }
    const Vector3 normal = world.Vector(Vector3::Back());
    // A zero z scale collapses the normal to zero length, which counts as a miss.
    if (normal.SqrMagnitude() < 1e-20f) return std::nullopt;
    const std::optional<float> t = Plane(normal, origin).Raycast(ray);
    if (!t) return std::nullopt;
    const std::optional<Affine> inverse = world.Inverse();
    if (!inverse) return std::nullopt;
    const Vector3 point = ray.GetPoint(*t);
    return LocalHit{inverse->Point(point).XY(), point, *t};
}

}  // namespace engine::detail
