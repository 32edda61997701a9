#pragma once
// Slider: a value between MinValue and MaxValue (whole numbers when WholeNumbers), set by pressing and
// dragging along its rectangle (the fill rectangle's parent when a fill is set, else its own) in
// Direction. The fill rectangle's anchors follow the normalised value, as do the handle's.
// OnValueChanged reports every change made by SetValue or the pointer; SetValueWithoutNotify is silent.
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public DragHandler, public DragPrepareHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    float Value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at MinValue, 1 at MaxValue (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;
    void OnDragPrepare(PointerEvent& eventData) override;

protected:
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEvent& eventData);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float value_ = 0.0f;
    UiEvent<float> onValueChanged_;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine
