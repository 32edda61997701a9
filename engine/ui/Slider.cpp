/*
 * Maps a value in a range to the anchors of a fill and a handle rectangle, and maps pointer
 * positions back to a value. Value changes funnel through Set, which clamps, ignores an unchanged
 * result, updates the anchors and then notifies if asked. Presses and drags share
 * UpdateFromPointer, which works in normalised units and ends in that same Set.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/math/Scalar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
float& AxisRef(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

float Slider::Clamp(float value) const {
    float v = math::Clamp(value, min_, max_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float value) {
    min_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    Set(value_, true);
    // Set returns early when the clamped value is unchanged, yet the new range still moves it: 5
    // is at 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    // Compared after clamping, so pushing further past a limit raises no further events.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful fraction, so it reads as the start.
    if (math::Approximately(min_, max_)) return 0.0f;
    return math::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(math::Lerp(min_, max_, normalized));
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction_);
    const float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        if (Reversed(direction_)) {
            // At n = 0.25 a reversed fill spans 0.75 to 1, a forward one 0 to 0.25.
            AxisRef(anchorMin, axis) = 1.0f - n;
        } else {
            AxisRef(anchorMax, axis) = n;
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        const float at = Reversed(direction_) ? 1.0f - n : n;
        // Equal anchors pin the handle to a point on the slider's axis, while it spans the parent
        // on the other.
        AxisRef(anchorMin, axis) = at;
        AxisRef(anchorMax, axis) = at;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::UpdateFromPointer(const PointerEvent& eventData) {
    const RectTransform* area = nullptr;
    // The fill's anchors are fractions of its parent, so measuring the pointer there keeps the
    // fill's end under it.
    if (const RectTransform* fill = fill_.Get()) area = fill->ParentRect();
    if (area == nullptr) area = GetComponent<RectTransform>();
    if (area == nullptr) return;
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *area, eventData.position, eventData.PressEventCamera());
    if (!local) return;
    const Rect r = area->GetRect();
    const int axis = AxisOf(direction_);
    const float size = axis == 0 ? r.width : r.height;
    if (!(size > 0.0f)) return;
    // For an area starting at -100 with width 200, a local x of 50 gives 0.75, or 0.25 when
    // reversed. Clamping holds the value at an end once the pointer leaves the area.
    float n = math::Clamp01(((axis == 0 ? local->x : local->y) - (axis == 0 ? r.x : r.y)) / size);
    if (Reversed(direction_)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEvent& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(eventData);
}

void Slider::OnDragPrepare(PointerEvent& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnCloned(const CloneMap& map) {
    // The base remaps its own graphic and clears the pressed and hovered flags; only the two
    // rectangles are left to remap here.
    Selectable::OnCloned(map);
    fill_ = map.Map(fill_);
    handle_ = map.Map(handle_);
}

}  // namespace engine
