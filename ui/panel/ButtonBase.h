#pragma once
// ButtonBase: the button of the panel kit. It takes the press, release and click of the UI event system
// on its object (a raycast graphic there or below makes it hit).
//
//   press    ignored while more than one touch is down; sets pointerDown; then, when interactable, the
//            press routine "StartClick" starts and onDown fires
//   shrink   the routine counts up by the engine's fixed step (not the frame time) each frame until it
//            reaches ZoomOutTime: the local scale goes from originScale to originScale * clickScale (at
//            the default 0.02 s step the 0.1 s shrink takes 5 frames whatever the frame rate); with a
//            clickScale of 1 there is no shrink
//   release  ignored while more than one touch is down or without pointerDown; clears pointerDown,
//            stops every "StartClick" routine, fires onUp and puts the scale back (also when not
//            interactable)
//   click    with at most one touch and while interactable: InvokeOnClick(), then PlaySound()
// InvokeOnClick fires onClick; then, while a panel hub exists (the merge scene's HUD), all UI input is
// switched off (hub->Ignore(true)) and switched on again by a delayed call 0.2 s later on the unscaled
// clock (it also runs while the game is paused), so a second click within 0.2 s is never delivered.
// PlaySound: Normal plays the click sound, Purchase the purchase sound (SoundManager); Tab and Other are
// silent. originScale is taken from the local scale when the button first becomes active.
// Main thread only.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

enum class ButtonType { Normal = 0, Tab = 1, Other = 2, Purchase = 3 };

class ButtonBase : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler {
public:
    using Action = engine::UiEvent<>::Listener;
    static constexpr float kInputLockSeconds = 0.2f;

    ButtonBase() = default;
    ButtonBase(const ButtonBase& other);

    float clickScale = 0.95f;
    ButtonType buttonType = ButtonType::Normal;
    bool interactable = true;
    engine::UiEvent<> onClick;
    engine::UiEvent<> onDown;
    engine::UiEvent<> onUp;
    float ZoomOutTime = 0.1f;
    engine::Vector3 originScale = engine::Vector3::One();
    bool pointerDown = false;

    void OnPointerDown(engine::PointerEvent& eventData) final { HandlePress(eventData); }
    void OnPointerUp(engine::PointerEvent& eventData) final { HandleRelease(eventData); }
    void OnPointerClick(engine::PointerEvent& eventData) final { HandleClick(eventData); }

    virtual void HandlePress(engine::PointerEvent& eventData);
    virtual void HandleRelease(engine::PointerEvent& eventData);
    virtual void HandleClick(engine::PointerEvent& eventData);
    virtual void SetState(bool enable) { interactable = enable; }
    // The colour of the image on the same object (nothing without one).
    virtual void SetColor(engine::Color color);
    virtual void InvokeOnClick();

    void AddEvent(Action action) { onClick.AddListener(std::move(action)); }
    void RemoveEvent(const Action& action) { onClick.RemoveListener(action); }
    // resetAll: every run-time listener goes first; otherwise only `action`, so it is never added twice.
    void AddListener(Action action, bool resetAll = false);
    void OnDown(Action action) { onDown.AddListener(std::move(action)); }
    void OnUp(Action action) { onUp.AddListener(std::move(action)); }
    void PlaySound() const;

protected:
    void OnCreate() override;
    virtual engine::Routine StartClick();

    // The number of touches now on the screen (the press, release and click filter).
    static int TouchCount();
};
