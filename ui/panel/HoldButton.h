#pragma once
// HoldButton: a press-and-hold button, apart from ButtonBase: no touch-count filter, no scale feedback
// and no sound. All steps only while interactable:
//   press    pointerDown = true, then onHold fires
//   click    once per activation: the first click sets `invoked` and fires onClick; later clicks do
//            nothing until ResetInvokeState() or until the button becomes active again
//   release  with pointerDown: clears it, then onRelease fires
// Main thread only.
#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

class HoldButton : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler {
public:
    using Action = engine::UiEvent<>::Listener;

    bool interactable = true;
    engine::UiEvent<> onClick;
    engine::UiEvent<> onHold;
    engine::UiEvent<> onRelease;
    bool invoked = false;
    bool pointerDown = false;

    void OnPointerDown(engine::PointerEvent& eventData) final { HandlePress(eventData); }
    void OnPointerUp(engine::PointerEvent& eventData) final { HandleRelease(eventData); }
    void OnPointerClick(engine::PointerEvent& eventData) final { HandleClick(eventData); }

    virtual void HandlePress(engine::PointerEvent& eventData);
    virtual void HandleRelease(engine::PointerEvent& eventData);
    virtual void HandleClick(engine::PointerEvent& eventData);
    virtual void SetState(bool enable) { interactable = enable; }
    virtual void InvokeOnClick() { onClick.Invoke(); }
    virtual void InvokeOnHold() { onHold.Invoke(); }
    virtual void InvokeOnRelease() { onRelease.Invoke(); }

    // As ButtonBase::AddListener.
    void AddListener(Action action, bool resetAll = false);
    void AddHoldEvent(Action action) { onHold.AddListener(std::move(action)); }
    void AddReleaseEvent(Action action) { onRelease.AddListener(std::move(action)); }
    void ResetInvokeState() { invoked = false; }

protected:
    void OnEnable() override { invoked = false; }
};
