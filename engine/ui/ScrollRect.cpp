/*
 * Moves a content rectangle within a view rectangle and reports where it stands. Pointer and wheel
 * handlers turn input into a new anchored position, and OnLateUpdate then applies spring or
 * coasting motion, measures drag velocity and raises the change event. Limits, normalised
 * positions and change checks rest on ComputeBounds, which keeps its last result in bounds_ until
 * something it depends on changes. A drag needs OnBeginDrag first, since OnDrag works from the
 * start points stored there. velocity_ links the phases: dragging builds it up, and the late
 * update spends it after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Axis 0 is x and any other value is y. This overload returns a reference, so callers can assign
// to one axis through it.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards `target` (no speed limit).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. For x >= 0 the result stays between 0 and 1, so a
    // long frame damps more strongly instead of blowing up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target from either side. Landing exactly on it and dropping
    // the velocity prevents oscillation.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// How far past its bounds the content has been pulled, damped so it never runs off.
float RubberDelta(float overStretching, float viewSize) {
    // Written as a negated test so that a NaN size is rejected along with zero and negative ones.
    if (!(viewSize > 0.0f)) return 0.0f;
    // The result grows ever more slowly and stays below viewSize. With a view of 100 and a pull of
    // 100, k = 1 - 1/1.55, about 0.355, so the content shows about 35.5 past its edge.
    const float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::OnCreate() {
    RectTransform::Ensure(Owner());
}

// hasPrevious_ is kept, so the next late update still compares against the last recorded state and
// reports a difference.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

// The copied memo refers to the source's rectangles, so it is dropped. Clearing hasPrevious_ makes
// the clone's first late update record its state without raising the event.
void ScrollRect::OnCloned(const CloneMap& map) {
    content_ = map.Map(content_);
    viewport_ = map.Map(viewport_);
    dragging_ = false;
    velocity_ = Vector2::Zero();
    hasPrevious_ = false;
    bounds_.filled = false;
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

// Const for callers, yet it refreshes the mutable memo. On failure the output arguments are left
// untouched, so callers must check the result or clear them beforehand.
bool ScrollRect::ComputeBounds(Bounds& content, Bounds& view) const {
    const RectTransform* viewRect = ViewRect();
    const RectTransform* contentRect = content_.Get();
    if (viewRect == nullptr || contentRect == nullptr) {
        bounds_.filled = false;
        return false;
    }
    // With the view above the content, the content's walk up its ancestors passes the view's: the view's
    // own walk can only agree.
    if (bounds_.filled && bounds_.view == viewRect && bounds_.content == contentRect &&
        bounds_.clocks.StillHold(contentRect->GetTransform()) &&
        (bounds_.viewAboveContent || bounds_.clocks.StillHold(viewRect->GetTransform()))) {
        content = bounds_.contentBounds;
        view = bounds_.viewBounds;
        return true;
    }
    const Rect r = viewRect->GetRect();
    view = {r.Min(), r.Max()};
    const Transform& viewTransform = viewRect->GetTransform();
    bool first = true;
    // The corners go from world space into the view's local space, and their enclosing
    // axis-aligned box is kept, so rotated content is measured by its extent. The first corner
    // seeds the box; starting from zero would wrongly include the origin.
    for (const Vector3& corner : contentRect->GetWorldCorners()) {
        const Vector2 p = viewTransform.InverseTransformPoint(corner).XY();
        if (first) {
            content = {p, p};
            first = false;
        } else {
            content.min = {std::min(content.min.x, p.x), std::min(content.min.y, p.y)};
            content.max = {std::max(content.max.x, p.x), std::max(content.max.y, p.y)};
        }
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    const Vector2 pivot = contentRect->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(view.Size(), axis) - At(content.Size(), axis);
        if (excess <= 0.0f) continue;
        // The edge at the pivot stays put while the box grows. For a view 0..100 and content
        // 0..40, excess is 60: pivot 0 gives center 50 and box 0..100, pivot 1 gives center -10
        // and box -60..40.
        const float center =
            (At(content.min, axis) + At(content.max, axis)) * 0.5f - excess * (At(pivot, axis) - 0.5f);
        const float half = At(view.Size(), axis) * 0.5f;
        At(content.min, axis) = center - half;
        At(content.max, axis) = center + half;
    }
    bounds_ = {true, viewRect, contentRect, contentRect->GetTransform().IsChildOf(viewRect->GetTransform()),
               detail::UiClocks::Now(), ++fills_, content, view};
    return true;
}

float ScrollRect::NormalizedAxis(int axis) const {
    Bounds content;
    Bounds view;
    if (!ComputeBounds(content, view)) return 0.0f;
    const float contentSize = At(content.Size(), axis);
    const float viewSize = At(view.Size(), axis);
    // ComputeBounds has already widened small content to the view's size, so this branch also
    // keeps the division below away from a zero or tiny divisor.
    if (contentSize <= viewSize || math::Approximately(contentSize, viewSize))
        return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // For content -100..200 and a view 0..100 this is (0 + 100) / (300 - 100) = 0.5.
    return (At(view.min, axis) - At(content.min, axis)) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedAxis(0);
}

float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}

// The inverse of NormalizedAxis. The value is not clamped, so one outside 0..1 puts the content
// past its bounds. The axis switches are not consulted either, so code can position an axis that
// the user cannot scroll.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    Bounds content;
    Bounds view;
    if (!ComputeBounds(content, view)) return;
    RectTransform& contentRect = *content_.Get();
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    const float contentMin = At(view.min, axis) - value * hidden;
    Vector2 anchored = contentRect.AnchoredPosition();
    const float target = At(anchored, axis) + contentMin - At(content.min, axis);
    // A shift of 0.01 or less is not applied, and the axis then keeps its velocity.
    if (std::fabs(target - At(anchored, axis)) > 0.01f) {
        At(anchored, axis) = target;
        contentRect.SetAnchoredPosition(anchored);
        At(velocity_, axis) = 0.0f;
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    if (movementType_ == ScrollMovementType::Unrestricted) return Vector2::Zero();
    Bounds content;
    Bounds view;
    if (!ComputeBounds(content, view)) return Vector2::Zero();
    return OffsetWithin(content, view, delta);
}

Vector2 ScrollRect::OffsetWithin(const Bounds& content, const Bounds& view, Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == ScrollMovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        const float min = At(content.min, axis) + At(delta, axis);
        const float max = At(content.max, axis) + At(delta, axis);
        const float minOffset = At(view.min, axis) - min;
        const float maxOffset = At(view.max, axis) - max;
        // Content is at least as large as the view here, so a gap can open on one side only. With
        // a view 0..100, content at 10..310 gives -10 and content at -250..50 gives +50. The small
        // tolerance stops rounding error from counting as a gap.
        if (minOffset < -0.001f) {
            At(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            At(offset, axis) = maxOffset;
        }
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

// Stops coasting but leaves dragging_ false, so an elastic spring-back can still run until the
// drag begins.
void ScrollRect::OnDragPrepare(PointerEvent& eventData) {
    if (eventData.button == PointerButton::Left) velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || content_.Get() == nullptr) return;
    const RectTransform* view = ViewRect();
    if (view == nullptr) return;
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, eventData.PressEventCamera());
    if (!local) return;
    // Both start values are taken together. OnDrag adds the whole pointer travel to them instead
    // of summing per-event steps, so clamping or damping in one event does not distort the next.
    pointerStartLocal_ = *local;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* content = content_.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) return;
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, eventData.PressEventCamera());
    if (!local) return;
    Vector2 position = contentStartPosition_ + (*local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content exactly at its edge, which is the final place for Clamped. Elastic
    // then gives back a damped part: pulled 100 past in a view of 100, offset is -100 and the
    // content ends about 35.5 past the edge.
    position += offset;
    if (movementType_ == ScrollMovementType::Elastic) {
        Bounds contentBounds;
        Bounds viewBounds;
        if (ComputeBounds(contentBounds, viewBounds)) {
            if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.Size().x);
            if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.Size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is left alone, so the next late update can carry the motion on.
void ScrollRect::OnEndDrag(PointerEvent& eventData) {
    if (eventData.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEvent& eventData) {
    RectTransform* content = content_.Get();
    if (content == nullptr || !IsActiveAndEnabled()) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // the wheel's "away" is up; content moves down to show what lies above
    if (vertical_ && !horizontal_) {
        // With one axis enabled, the stronger wheel component drives it. A scrollDelta of (3, 1)
        // becomes (3, -1) above and then moves a vertical view by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic is not corrected here: the wheel may push content past its edge, and the late update
    // springs it back.
    if (movementType_ == ScrollMovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr) return;
    const float dt = Time::UnscaledDelta();
    // The bounds are read once: unless the content moves below, the report checks the same ones.
    Bounds contentBounds;
    Bounds viewBounds;
    const bool bounded = ComputeBounds(contentBounds, viewBounds);
    const Vector2 offset = bounded ? OffsetWithin(contentBounds, viewBounds, Vector2::Zero()) : Vector2::Zero();
    if (dt > 0.0f && !dragging_ && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == ScrollMovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity_, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity_, dt);
                // Ends the slow tail of the motion. An offset that remains still pulls the content
                // on the next frame.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The power of dt makes slowing independent of frame rate: at a rate of 0.135, a
                // speed of 1000 falls to 135 after one second, however many frames that took.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, axis)) < 1.0f) At(velocity_, axis) = 0.0f;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0.0f;
            }
        }
        if (movementType_ == ScrollMovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
        // The content may have moved, so the bounds are read again for the report. They are
        // cleared first because a failed read would leave the old values in place.
        contentBounds = {};
        viewBounds = {};
        ComputeBounds(contentBounds, viewBounds);
    }
    // Must run before previousPosition_ is overwritten below. At dt 0.02, a move of 10 units
    // measures 500 per second and is blended in by 0.2. Holding the pointer still blends in zeros,
    // so a pause before release fades the throw.
    if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
        const Vector2 newVelocity = (content->AnchoredPosition() - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Bounds still from the computation the last report was taken at: nothing they or the content's
    // anchored position depend on changed since, so neither did.
    if (hasPrevious_ && bounds_.filled && bounds_.fill == previousFill_) return;
    const Vector2 now = content->AnchoredPosition();
    const bool changed = !hasPrevious_ || now != previousPosition_ || !(contentBounds == previousContent_) ||
                         !(viewBounds == previousView_);
    // Values unequal to themselves (NaN) count as a change every frame, so they never take the shortcut.
    const bool comparable = now == now && contentBounds == contentBounds && viewBounds == viewBounds;
    // Fill numbers start at 1, so 0 matches no computation and forces the full comparison next
    // frame.
    previousFill_ = bounds_.filled && comparable ? bounds_.fill : 0;
    if (changed) {
        // The first pass only sets the baseline. State is stored before the event is raised, so a
        // listener that moves the content causes a new report on the next pass, not a lost change.
        const bool report = hasPrevious_;
        hasPrevious_ = true;
        previousPosition_ = now;
        previousContent_ = contentBounds;
        previousView_ = viewBounds;
        if (report) onValueChanged_.Invoke(NormalizedPosition());
    }
}

}  // namespace engine
