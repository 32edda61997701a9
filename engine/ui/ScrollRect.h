#pragma once
// ScrollRect: a scroll view. The Content rectangle moves inside the Viewport rectangle (its own
// rectangle when no viewport is set) when a pointer drags it or the wheel scrolls it, along the axes
// that are enabled.
//
// Bounds are taken in the viewport's local space, from the content's corners (its scale included).
// Content smaller than the viewport counts as the viewport's size, placed by the content's pivot.
// Normalised position per axis: 0 when the content's left (bottom) edge meets the viewport's, 1 when
// its right (top) edge does; content no larger than the viewport reads 0 (or 1 when the viewport's
// edge lies past the content's). Setting it moves the content at once and stops that axis's motion.
//
// Motion (the late-update pass, unscaled time): while dragged the velocity follows the content's
// movement; after release it keeps moving with Inertia, slowing by DecelerationRate per second, and
// an Elastic view springs back within Elasticity seconds when pulled past its bounds (Clamped never
// lets it past). OnValueChanged reports the normalised position whenever the content or the bounds
// moved since the last report (at most once per frame, from the late-update pass).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/detail/UiClocks.h"

namespace engine {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component,
                         public DragPrepareHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) {
        content_ = Ref<RectTransform>(content);
        bounds_.filled = false;
    }
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) {
        viewport_ = Ref<RectTransform>(viewport);
        bounds_.filled = false;
    }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    ScrollMovementType MovementType() const { return movementType_; }
    void SetMovementType(ScrollMovementType type) { movementType_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }

    // Canvas units per second.
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::Zero(); }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

    UiEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

    // The viewport, or this object's rectangle.
    RectTransform* ViewRect() const;

    void OnDragPrepare(PointerEvent& eventData) override;
    void OnBeginDrag(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;
    void OnEndDrag(PointerEvent& eventData) override;
    void OnScroll(PointerEvent& eventData) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    // Content and view bounds in the view's local space; false without a content or view.
    bool ComputeBounds(Bounds& content, Bounds& view) const;
    // The bounds last computed and what they were computed from. They still hold while no component was
    // added or removed anywhere (the same view and content, the same rectangles up their parents), no
    // rectangle's geometry changed and neither the view's nor the content's transform nor an ancestor of
    // either moved or was re-parented: a view at rest costs a few comparisons a frame, not the corners'
    // transforms.
    struct BoundsMemo {
        bool filled = false;
        const RectTransform* view = nullptr;
        const RectTransform* content = nullptr;
        bool viewAboveContent = false;  // the view's transform is the content's or an ancestor of it
        detail::UiClocks clocks;
        uint64_t fill = 0;  // which computation (fills_) these are
        Bounds contentBounds;
        Bounds viewBounds;
    };
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(float value, int axis);
    // How far the content must move to be back inside its bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    // The same from bounds already computed.
    Vector2 OffsetWithin(const Bounds& content, const Bounds& view, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovementType movementType_ = ScrollMovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    UiEvent<Vector2> onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool hasPrevious_ = false;
    Vector2 previousPosition_;
    Bounds previousContent_;
    Bounds previousView_;
    mutable BoundsMemo bounds_;
    mutable uint64_t fills_ = 0;
    uint64_t previousFill_ = 0;  // bounds_.fill when the last report's position and bounds were taken
};

}  // namespace engine
