#pragma once
// RectTransform: the rectangle of a UI element, laid out relative to the rectangle of its parent.
// It is a component beside the object's Transform and keeps that Transform's local position in step;
// rotation and scale stay the Transform's own.
//
// Geometry (all in the parent's local space, units of the canvas):
//   anchors     AnchorMin/AnchorMax are fractions of the parent's rectangle (0, 0 = its bottom-left,
//               1, 1 = its top-right). Equal anchors pin a point; different anchors stretch.
//   size        Rect().size = parent size * (AnchorMax - AnchorMin) + SizeDelta.
//   pivot       fraction of the own rectangle that sits at the Transform's local position; rotation and
//               scale turn about it. Rect() is relative to it: Rect().position = -Pivot * size.
//   anchored    AnchoredPosition = local position - the anchor reference point, which is the point
//               Lerp(AnchorMin, AnchorMax, Pivot) of the parent's rectangle. AnchoredPosition3D adds z.
//   offsets     OffsetMin/OffsetMax: the own lower-left / upper-right corners relative to the lower-left
//               / upper-right anchor points.
// An object whose parent has no RectTransform uses a parent rectangle of zero size at the parent's
// origin.
//
// Changes keep what the platform keeps: setting anchors, pivot or size keeps AnchoredPosition; a change
// of this rectangle keeps the AnchoredPosition of every child rectangle (children with stretched
// anchors change size with it, and so on down). Moving the Transform directly, or re-parenting it, is
// read back through AnchoredPosition. Main thread only.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
public:
    // A new object with a RectTransform, as the last child of `parent` (null: a root of the scene).
    [[nodiscard]] static Ref<RectTransform> Create(std::string name, SceneObject* parent = nullptr);
    // The object's RectTransform, added when missing (null when the object is being destroyed).
    static RectTransform* Ensure(SceneObject& object);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    // Both anchors at once.
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 position);
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The own rectangle in local space (relative to the pivot).
    Rect GetRect() const;
    // GetRect() for a parent rectangle of `parentSize` (for walks that already know the parent's).
    Rect RectForParentSize(Vector2 parentSize) const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    static std::array<Vector3, 4> CornersOf(const Rect& rect);
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along one axis, keeping the anchors (SizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Anchors (0, 0)-(1, 1), no offsets: fills the parent.
    void Stretch();

    // The parent's RectTransform, or null.
    RectTransform* ParentRect() const;
    // The nearest Canvas on this object or above (null when none).
    Canvas* GetCanvas() const;
    // Local point of this rectangle for a world point (through the Transform).
    Vector2 WorldToLocal(Vector3 world) const;

private:
    // The point of the parent's rectangle the anchored position counts from.
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;
    void SetLocalXY(Vector2 localXY);
    // Runs `change`, which may alter anchors, pivot or size delta, and keeps the anchored positions of
    // this rectangle and of every descendant rectangle whose placement depends on it.
    template <class F>
    void ChangeGeometry(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
