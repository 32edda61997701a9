#pragma once
// Selectable: the base of the UI controls that take pointer input (buttons, toggles, sliders). It
// tracks whether a pointer is over it and whether it is pressed, for presenters and subclasses.
// IsInteractable(): its own Interactable flag and every canvas group above it allowing interaction.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    // The graphic a presenter tints for the control's state (usually the image on the same object).
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Ref<Graphic>(graphic); }

    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    void OnPointerDown(PointerEvent& eventData) override;
    void OnPointerUp(PointerEvent& eventData) override;
    void OnPointerEnter(PointerEvent& eventData) override;
    void OnPointerExit(PointerEvent& eventData) override;

protected:
    Selectable() = default;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
