/*
 * Turns a point or a target inside a scroll view's content into a normalized scroll position, then
 * returns it, applies it or tweens to it. The public methods only pick an axis and an anchor and
 * forward to shared templates. Those resolve the argument to a point in content space, walking up
 * the parents when it is a transform, and feed it to one formula for both axes. Nothing is kept
 * between calls, so each result reflects the layout at the moment of the call.
 */
#include "framework/extensions/ScrollViewExtension.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/math/Scalar.h"
#include "engine/tween/Tweens.h"
#include "runtime/Exceptions.h"

using engine::RectTransform;
using engine::ScrollRect;
using engine::Transform;
using engine::Vector3;

namespace {

// Chooses between x with widths and y with heights, so that a single formula serves both
// directions.
enum class Axis { Horizontal, Vertical };

// Maps `p`, given in the space of `t`, up into the content's space.
Vector3 WalkUp(const Transform& content, const Transform* t, Vector3 p, const char* notInside) {
    // Identity is tested before any mapping, so a point already in the content's space comes back
    // unchanged and the content's own position, rotation and scale are never applied here.
    while (t != &content) {
        // Running past the root means the content was not an ancestor. The test has to come before
        // the dereferences below.
        if (t == nullptr) throw runtime::ArgumentException(notInside);
        // Scale, then rotation, then translation takes a point from a transform's space to its
        // parent's. With position (10, 0), no rotation and scale 2, the point (5, 0) becomes (20,
        // 0).
        p = t->LocalPosition() + t->LocalRotation() * Vector3::Scale(p, t->LocalScale());
        t = t->Parent();
    }
    return p;
}

// Resolves a target to a content-space point. When there is no content it yields a default vector,
// which goes unused because NormalizedPos makes the same check and returns 0.
Vector3 TargetInContent(const ScrollRect& view, const Transform& target) {
    const RectTransform* content = view.Content();
    if (!ENGINE_CHECK(content != nullptr, "scroll helpers need a scroll view with a content")) return {};
    return ScrollViewExtension::Transform_TargetInAnySpaceInsideContent_To_LocalPointInContentSpace(
        content->GetTransform(), target);
}

// Finds where the point lies between lo, the scaled coordinate that gives 0, and hi, the one that
// gives 1. The result may fall outside 0..1; callers decide whether to clamp.
float NormalizedPos(const ScrollRect& view, Vector3 point, float anchor, Axis axis) {
    const RectTransform* content = view.Content();
    const RectTransform* viewport = view.ViewRect();
    // Repeats the content check because a caller passing a point never goes through
    // TargetInContent, and adds the viewport, which is needed for its size.
    if (!ENGINE_CHECK(content != nullptr && viewport != nullptr,
                      "scroll helpers need a scroll view with a content"))
        return 0.0f;
    const bool h = axis == Axis::Horizontal;
    const float v = h ? viewport->Width() : viewport->Height();
    const float w = h ? content->Width() : content->Height();
    // The content's size and the point are both in its unscaled local units, while the viewport's
    // size is not, so this scale has to be applied to both before they are compared.
    const Vector3 scale = content->GetTransform().LocalScale();
    const float s = h ? scale.x : scale.y;
    const float p = h ? content->Pivot().x : content->Pivot().y;
    const float x = h ? point.x : point.y;
    // Content that fits the viewport has no scroll range. Leaving here also keeps the divisor
    // below, which equals w * s - v, above zero.
    if (v >= w * s) return 0.0f;
    // With v = 400, w = 1000, s = 1 and both pivot and anchor 0.5, lo is 200 - 500 = -300 and hi
    // is 500 - 200 = 300.
    const float lo = anchor * v - p * w * s;
    const float hi = (1.0f - p) * w * s - (1.0f - anchor) * v;
    // Continuing those numbers, x = 0 gives 0.5, x = 300 gives 1 and x = 450 gives 1.25, which is
    // past the end of the range.
    return (x * s - lo) / (hi - lo);
}

// The two PointOf overloads let the templates below accept either a point or a transform; this one
// passes the point through and needs the view only to match the other's signature.
Vector3 PointOf(const ScrollRect& /*view*/, Vector3 localPosInContentSpace) {
    return localPosInContentSpace;
}
Vector3 PointOf(const ScrollRect& view, const Transform& target) {
    return TargetInContent(view, target);
}

// Overload resolution on Where selects the matching PointOf at compile time. An exception for a
// target outside the content leaves from here, before any caller has touched the view.
template <class Where>
float Calculate(const ScrollRect& view, const Where& where, float anchor, Axis axis) {
    return NormalizedPos(view, PointOf(view, where), anchor, axis);
}

template <class Where>
void ScrollTo(ScrollRect& view, const Where& where, float anchor, Axis axis) {
    // Always clamped, so a point near an edge scrolls only as far as the content allows: 1.25 is
    // applied as 1 and the point ends up off its anchor.
    const float value = engine::math::Clamp01(Calculate(view, where, anchor, axis));
    if (axis == Axis::Horizontal) {
        view.SetHorizontalNormalizedPosition(value);
    } else {
        view.SetVerticalNormalizedPosition(value);
    }
}

template <class Where>
engine::Tween DoScrollTo(ScrollRect& view, const Where& where, float anchor, float duration,
                         bool scrollOutRange, Axis axis) {
    // The end value is computed once, when the tween is created. If the target moves or the
    // content is resized while the tween runs, the destination does not follow.
    float end = Calculate(view, where, anchor, axis);
    // With scrollOutRange set, a value such as 1.25 is kept and the tween aims beyond the
    // content's edge.
    if (!scrollOutRange) end = engine::math::Clamp01(end);
    if (axis == Axis::Horizontal) {
        return engine::Tweens::To(view, &ScrollRect::HorizontalNormalizedPosition,
                                  &ScrollRect::SetHorizontalNormalizedPosition, end, duration);
    }
    return engine::Tweens::To(view, &ScrollRect::VerticalNormalizedPosition,
                              &ScrollRect::SetVerticalNormalizedPosition, end, duration);
}

}  // namespace

// The starting space is itself the first one tested, so passing the content as spaceOfLocalPos
// returns localPos as given.
Vector3 ScrollViewExtension::Transform_LocalPointInAnySpaceInsideContent_To_LocalPointInContentSpace(
    const Transform& content, const Transform& spaceOfLocalPos, Vector3 localPos) {
    return WalkUp(content, &spaceOfLocalPos, localPos, "ParentOfLocalPos is not inside content");
}

// Starts at the parent because the target's local position is already expressed in that space. As
// a result the content itself is not a valid target: the walk begins above it and throws.
Vector3 ScrollViewExtension::Transform_TargetInAnySpaceInsideContent_To_LocalPointInContentSpace(
    const Transform& content, const Transform& target) {
    return WalkUp(content, target.Parent(), target.LocalPosition(), "Target is not inside content");
}

// The Calculate methods only read the view, and their result can be below 0 or above 1.
float ScrollViewExtension::CalculateHorizontalNormalizedPos(const ScrollRect& scrollView,
                                                            Vector3 localPosInContentSpace,
                                                            float anchorWithViewPort) {
    return Calculate(scrollView, localPosInContentSpace, anchorWithViewPort, Axis::Horizontal);
}
float ScrollViewExtension::CalculateHorizontalNormalizedPos(const ScrollRect& scrollView,
                                                            const Transform& target,
                                                            float anchorWithViewPort) {
    return Calculate(scrollView, target, anchorWithViewPort, Axis::Horizontal);
}
float ScrollViewExtension::CalculateVerticalNormalizedPos(const ScrollRect& scrollView,
                                                          Vector3 localPosInContentSpace,
                                                          float anchorWithViewPort) {
    return Calculate(scrollView, localPosInContentSpace, anchorWithViewPort, Axis::Vertical);
}
float ScrollViewExtension::CalculateVerticalNormalizedPos(const ScrollRect& scrollView,
                                                          const Transform& target, float anchorWithViewPort) {
    return Calculate(scrollView, target, anchorWithViewPort, Axis::Vertical);
}

// The Scroll methods take effect at once through the view's setter and touch one axis, leaving the
// other position as it was.
void ScrollViewExtension::ScrollHorizontalTo(ScrollRect& scrollView, Vector3 localPosInContentSpace,
                                             float anchorWithViewPort) {
    ScrollTo(scrollView, localPosInContentSpace, anchorWithViewPort, Axis::Horizontal);
}
void ScrollViewExtension::ScrollHorizontalTo(ScrollRect& scrollView, const Transform& target,
                                             float anchorWithViewPort) {
    ScrollTo(scrollView, target, anchorWithViewPort, Axis::Horizontal);
}
void ScrollViewExtension::ScrollVerticalTo(ScrollRect& scrollView, Vector3 localPosInContentSpace,
                                           float anchorWithViewPort) {
    ScrollTo(scrollView, localPosInContentSpace, anchorWithViewPort, Axis::Vertical);
}
void ScrollViewExtension::ScrollVerticalTo(ScrollRect& scrollView, const Transform& target,
                                           float anchorWithViewPort) {
    ScrollTo(scrollView, target, anchorWithViewPort, Axis::Vertical);
}

// The overloads are told apart by argument count: here the third argument is the duration, while
// in the longer form it is the anchor and the duration comes fourth. Adding or dropping one number
// therefore changes what the others mean.
engine::Tween ScrollViewExtension::DoScrollHorizontalTo(ScrollRect& scrollView,
                                                        Vector3 localPosInContentSpace, float duration,
                                                        bool scrollOutRange) {
    return DoScrollTo(scrollView, localPosInContentSpace, kCentre, duration, scrollOutRange,
                      Axis::Horizontal);
}
engine::Tween ScrollViewExtension::DoScrollHorizontalTo(ScrollRect& scrollView,
                                                        Vector3 localPosInContentSpace,
                                                        float anchorWithViewPort, float duration,
                                                        bool scrollOutRange) {
    return DoScrollTo(scrollView, localPosInContentSpace, anchorWithViewPort, duration, scrollOutRange,
                      Axis::Horizontal);
}
engine::Tween ScrollViewExtension::DoScrollHorizontalTo(ScrollRect& scrollView, const Transform& target,
                                                        float duration, bool scrollOutRange) {
    return DoScrollTo(scrollView, target, kCentre, duration, scrollOutRange, Axis::Horizontal);
}
engine::Tween ScrollViewExtension::DoScrollHorizontalTo(ScrollRect& scrollView, const Transform& target,
                                                        float anchorWithViewPort, float duration,
                                                        bool scrollOutRange) {
    return DoScrollTo(scrollView, target, anchorWithViewPort, duration, scrollOutRange, Axis::Horizontal);
}
// Vertical values grow upward like the y coordinate, so 0 shows the bottom of the content and 1
// the top.
engine::Tween ScrollViewExtension::DoScrollVerticalTo(ScrollRect& scrollView, Vector3 localPosInContentSpace,
                                                      float duration, bool scrollOutRange) {
    return DoScrollTo(scrollView, localPosInContentSpace, kCentre, duration, scrollOutRange, Axis::Vertical);
}
engine::Tween ScrollViewExtension::DoScrollVerticalTo(ScrollRect& scrollView, Vector3 localPosInContentSpace,
                                                      float anchorWithViewPort, float duration,
                                                      bool scrollOutRange) {
    return DoScrollTo(scrollView, localPosInContentSpace, anchorWithViewPort, duration, scrollOutRange,
                      Axis::Vertical);
}
engine::Tween ScrollViewExtension::DoScrollVerticalTo(ScrollRect& scrollView, const Transform& target,
                                                      float duration, bool scrollOutRange) {
    return DoScrollTo(scrollView, target, kCentre, duration, scrollOutRange, Axis::Vertical);
}
engine::Tween ScrollViewExtension::DoScrollVerticalTo(ScrollRect& scrollView, const Transform& target,
                                                      float anchorWithViewPort, float duration,
                                                      bool scrollOutRange) {
    return DoScrollTo(scrollView, target, anchorWithViewPort, duration, scrollOutRange, Axis::Vertical);
}
