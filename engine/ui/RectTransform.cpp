/*
 * Computes a UI rectangle from its parent's rectangle and writes the resulting position into the
 * object's Transform. Only anchors, pivot and size delta are stored here; size, offsets and
 * anchored position are derived on each read, walking up the parent rectangles without a cache.
 * Because the Transform holds the local position, a geometry change has to save the anchored
 * positions it affects, apply itself, and then write new local positions. Such changes also
 * advance a global clock, which the UiClocks functions at the end compare to tell whether earlier
 * readings still hold.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/ChangeClocks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/UiClocks.h"

namespace engine {
namespace {

// An anchored position read before a geometry change, to be restored after it.
struct SavedPlacement {
    RectTransform* rect;
    Vector2 anchored;
};

// A difference on either axis is enough to count as stretched.
bool Stretched(const RectTransform& rect) {
    return rect.AnchorMin() != rect.AnchorMax();
}

RectTransform* RectOf(const Transform& t) {
    return t.Owner().GetComponent<RectTransform>();
}

// Descendant rectangles whose anchor reference moves when `rect` changes: its children, and through
// children with stretched anchors (which change size with it) their children, and so on.
void CollectDependents(const RectTransform& rect, std::vector<SavedPlacement>& out) {
    const Transform& t = rect.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        RectTransform* child = RectOf(*t.Child(i));
        if (child == nullptr) continue;
        out.push_back({child, child->AnchoredPosition()});
        // A child with equal anchors keeps its size and pivot, so the reference points of its own
        // children do not move and the walk can stop there.
        if (Stretched(*child)) CollectDependents(*child, out);
    }
}

// Each axis has its own factor, and factors outside 0 to 1 extrapolate.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

Ref<RectTransform> RectTransform::Create(std::string name, SceneObject* parent) {
    Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    RectTransform* rect = Ensure(*object);
    if (rect == nullptr) return {};
    // Puts the pivot on the anchor reference point. With the default centre anchors under a 200 x
    // 100 parent whose pivot is (0, 0), the local position becomes (100, 50).
    rect->SetAnchoredPosition3D(Vector3::Zero());
    return Ref<RectTransform>(rect);
}

RectTransform* RectTransform::Ensure(SceneObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) return rect;
    return object.AddComponent<RectTransform>().Get();
}

// Positions must be read before `change` runs, since they are derived from the geometry it alters.
// Example: a child anchored at (1, 1) with anchored position (-10, -10) in a centre-pivot 200 x
// 100 parent sits at local (90, 40). Widening the parent to 300 moves the reference from (100, 50)
// to (150, 50), so the child is rewritten to (140, 40).
template <class F>
void RectTransform::ChangeGeometry(F&& change) {
    std::vector<SavedPlacement> saved;
    saved.push_back({this, AnchoredPosition()});
    CollectDependents(*this, saved);
    change();
    ++detail::gRectGeometryClock;
    for (const SavedPlacement& s : saved) s.rect->SetLocalXY(s.rect->AnchorReference() + s.anchored);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    // An equal value returns before the clock advances, so existing layout stamps are not
    // invalidated for nothing. The other simple setters do the same.
    if (anchor == anchorMin_) return;
    ChangeGeometry([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (anchor == anchorMax_) return;
    ChangeGeometry([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_) return;
    ChangeGeometry([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == pivot_) return;
    ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

// Looks at the immediate parent only; a plain object in between yields null even if a rectangle
// lies further up.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? RectOf(*parent) : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>(true);
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->GetRect().Size() : Vector2::Zero();
}

// For a centre-pivot 200 x 100 parent, anchors (0, 0) to (1, 1) and own pivot (0.25, 0.5), the
// result is (-100, -50) + (50, 50) = (-50, 0).
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return Vector2::Zero();
    const Rect parentRect = parent->GetRect();
    return parentRect.Position() + Vector2::Scale(Lerp2(anchorMin_, anchorMax_, pivot_), parentRect.Size());
}

// Keeps z, and leaves the Transform untouched when x and y already match, so restoring positions
// does not write to rectangles that did not move.
void RectTransform::SetLocalXY(Vector2 localXY) {
    Transform& t = GetTransform();
    const Vector3 current = t.LocalPosition();
    if (current.x == localXY.x && current.y == localXY.y) return;
    t.SetLocalPosition({localXY.x, localXY.y, current.z});
}

Vector2 RectTransform::AnchoredPosition() const {
    return GetTransform().LocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    SetLocalXY(AnchorReference() + position);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    return Vector3(AnchoredPosition(), GetTransform().LocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    const Vector2 xy = AnchorReference() + position.XY();
    GetTransform().SetLocalPosition({xy.x, xy.y, position.z});
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

// The upper-right corner stays put, so the pivot moves by only part of the change. With size delta
// 100, pivot 0.5 and anchored position 0 on one axis, moving the offset from -50 to -30 gives size
// delta 80 and anchored position 10; the far offset remains 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    const Vector2 anchored = AnchoredPosition() + Vector2::Scale(change, Vector2::One() - pivot_);
    SetSizeDelta(sizeDelta_ - change);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    const Vector2 anchored = AnchoredPosition() + Vector2::Scale(change, pivot_);
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition(anchored);
}

Rect RectTransform::GetRect() const {
    return RectForParentSize(ParentSize());
}

// A parent 200 wide, x anchors 0 to 1 and size delta -20 give a width of 180, starting at -90 for
// pivot 0.5. The size is not clamped: a parent 10 wide would give -10.
Rect RectTransform::RectForParentSize(Vector2 parentSize) const {
    const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(pivot_, size), size);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    return CornersOf(GetRect());
}

std::array<Vector3, 4> RectTransform::CornersOf(const Rect& r) {
    return {Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f),
            Vector3(r.XMax(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

// With a parent 200 wide, x anchors 0.25 to 0.75 and a requested size of 150, the delta is 150 -
// 100 = 50. The anchored position is kept, so the rectangle grows about its pivot.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parent = ParentSize();
    Vector2 delta = sizeDelta_;
    if (i == 0) {
        delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool farEdge = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    Vector2 anchorMin = anchorMin_;
    Vector2 anchorMax = anchorMax_;
    Vector2 sizeDelta = sizeDelta_;
    (vertical ? anchorMin.y : anchorMin.x) = anchor;
    (vertical ? anchorMax.y : anchorMax.x) = anchor;
    (vertical ? sizeDelta.y : sizeDelta.x) = size;
    ChangeGeometry([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        sizeDelta_ = sizeDelta;
    });
    Vector2 anchored = AnchoredPosition();
    // Converts the inset to a pivot position. For inset 10, size 50 and pivot 0.5, the left edge
    // gives 10 + 25 = 35 and the right edge gives -10 - 25 = -35. The other axis keeps its
    // anchored position.
    const float pivot = vertical ? pivot_.y : pivot_.x;
    (vertical ? anchored.y : anchored.x) = farEdge ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    SetAnchoredPosition(anchored);
}

// The pivot is left alone: with zero size delta and zero anchored position both offsets are zero
// whatever the pivot is.
void RectTransform::Stretch() {
    ChangeGeometry([&] {
        anchorMin_ = Vector2::Zero();
        anchorMax_ = Vector2::One();
        sizeDelta_ = Vector2::Zero();
    });
    SetAnchoredPosition(Vector2::Zero());
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    return GetTransform().InverseTransformPoint(world).XY();
}

}  // namespace engine

namespace engine::detail {

UiClocks UiClocks::Now() {
    return {Changes().componentLists, gRectGeometryClock, Changes().transforms};
}

// The component and rectangle clocks are global, so a change anywhere ends the match. Transform
// changes are asked about for `t` specifically, so unrelated movement need not end it.
bool UiClocks::StillHold(const Transform& t) const {
    return componentLists == Changes().componentLists && rects == gRectGeometryClock &&
           !TransformStamps::ChangedSince(t, transforms);
}

}  // namespace engine::detail
