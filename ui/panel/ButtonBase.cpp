/*
 * Turns pointer events into a shrink animation, listener calls, a sound and a short lock on UI
 * input. Press and release are tied together by pointerDown and by the routine name "StartClick":
 * press sets the flag and starts the routine, release needs the flag and stops the routine by that
 * name. Click depends on neither of them. originScale, read in OnCreate, is the base for both the
 * shrink and the restore, so it has to hold the resting scale before the first press.
 */
#include "ui/panel/ButtonBase.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "services/audio/SoundManager.h"
#include "ui/panel/PanelHub.h"

// pointerDown is left out, so a copy made while the source is held starts unpressed.
ButtonBase::ButtonBase(const ButtonBase& other)
    : engine::Component(other),
      clickScale(other.clickScale),
      buttonType(other.buttonType),
      interactable(other.interactable),
      onClick(other.onClick),
      onDown(other.onDown),
      onUp(other.onUp),
      ZoomOutTime(other.ZoomOutTime),
      originScale(other.originScale) {}

int ButtonBase::TouchCount() {
    return engine::Input::TouchCount();
}

void ButtonBase::OnCreate() {
    originScale = GetTransform().LocalScale();
}

void ButtonBase::HandlePress(engine::PointerEvent&) {
    if (TouchCount() > 1) return;
    // Set before the interactable test, so a press on a disabled button still gets its release,
    // with onUp and the scale restore.
    pointerDown = true;
    if (!interactable) return;
    (void)StartRoutine(StartClick(), "StartClick");
    onDown.Invoke();
}

engine::Routine ButtonBase::StartClick() {
    if (clickScale == 1.0f) co_return;
    float counter = 0.0f;
    const engine::Vector3 pressed = originScale * clickScale;
    while (counter < ZoomOutTime) {
        // With originScale 1, clickScale 0.95, ZoomOutTime 0.1 and a step of 0.02, the first pass
        // gives t = 0.2 and scale 0.99. A ZoomOutTime of 0 or less skips the loop and leaves the
        // scale alone.
        counter += engine::Time::FixedDelta();
        const float t = ZoomOutTime > 0.0f ? std::clamp(counter / ZoomOutTime, 0.0f, 1.0f) : 1.0f;
        GetTransform().SetLocalScale(originScale + (pressed - originScale) * t);
        co_await engine::NextFrame{};
    }
}

void ButtonBase::HandleRelease(engine::PointerEvent&) {
    if (TouchCount() > 1 || !pointerDown) return;
    pointerDown = false;
    // Must come before the scale is restored: a routine still running would shrink the button
    // again on the next frame.
    StopRoutines("StartClick");
    onUp.Invoke();
    GetTransform().SetLocalScale(originScale);
}

void ButtonBase::HandleClick(engine::PointerEvent&) {
    if (TouchCount() > 1 || !interactable) return;
    InvokeOnClick();
    PlaySound();
}

void ButtonBase::InvokeOnClick() {
    onClick.Invoke();
    IPanelHub* hub = PanelHub::Current();
    if (hub == nullptr) return;
    hub->Ignore(true);
    (void)engine::Tweens::DelayedCall(
        kInputLockSeconds,
        [] {
            // Looks the hub up again instead of capturing the pointer, because the hub can be
            // destroyed during the delay.
            if (IPanelHub* h = PanelHub::Current()) h->Ignore(false);
        },
        true);
}

void ButtonBase::SetColor(engine::Color color) {
    if (engine::Image* image = GetComponent<engine::Image>()) image->SetColor(color);
}

void ButtonBase::AddListener(Action action, bool resetAll) {
    if (resetAll) {
        onClick.RemoveAllListeners();
    } else {
        onClick.RemoveListener(action);
    }
    onClick.AddListener(std::move(action));
}

void ButtonBase::PlaySound() const {
    switch (buttonType) {
        case ButtonType::Normal:
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickButton();
            return;
        case ButtonType::Purchase:
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayPurchaseSound();
            return;
        case ButtonType::Tab:
        case ButtonType::Other: return;
    }
}
