#include "shell/cheat/ButtonOpenEnableCheat.h"

#include "engine/CloneMap.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "shell/cheat/PopupEnableCheat.h"

namespace CheatSystem {
namespace {

// The control the event system would hand a press at `position` to: the first interactable selectable
// on the top-most hit or above it; null when the top-most hit is no control (a backdrop, a picture).
const engine::Selectable* ControlAt(engine::Vector2 position) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) return nullptr;
    const std::vector<engine::UiHit> hits = events->RaycastAll(position);
    if (hits.empty() || !hits.front().object.IsAlive()) return nullptr;
    const auto* control = hits.front().object->GetComponentInParent<engine::Selectable>();
    return control != nullptr && control->IsInteractable() ? control : nullptr;
}

}  // namespace

void ButtonOpenEnableCheat::OnCreate() {
    if (buttonEnableCheat == nullptr) buttonEnableCheat = GetComponent<engine::Button>();
    if (engine::Button* button = buttonEnableCheat.Get())
        button->OnClick().AddListener([this] { ButtonEnableCheat_OnClick(); });
}

void ButtonOpenEnableCheat::OnCloned(const engine::CloneMap& map) {
    buttonEnableCheat = map.Map(buttonEnableCheat);
}

void ButtonOpenEnableCheat::ButtonEnableCheat_OnClick() {
    ++clickedButtonEnableCheat;
    lastTimeClick = engine::Time::UnscaledNow();
    if (clickedButtonEnableCheat >= kTapsToOpen)
        (void)PopupEnableCheat::OpenStatic();
}

void ButtonOpenEnableCheat::OnUpdate() {
    // A tap on the corner that lands on something other than a control (a panel's backdrop above the
    // entry) counts too; a tap that a control takes never does, and a tap on the entry itself counts
    // through its button.
    if (const engine::Button* button = buttonEnableCheat.Get(); button != nullptr && button->IsInteractable()) {
        for (const engine::Touch& touch : engine::Input::Touches()) {
            if (touch.phase != engine::TouchPhase::Began) continue;
            if (!engine::RectTransformUtility::RectangleContainsScreenPoint(*button->GetComponent<engine::RectTransform>(),
                                                                           touch.position, nullptr))
                continue;
            if (ControlAt(touch.position) == nullptr) ButtonEnableCheat_OnClick();
        }
    }
    if (clickedButtonEnableCheat > 0 && engine::Time::UnscaledNow() - lastTimeClick > kTapGapSeconds)
        clickedButtonEnableCheat = 0;
}

}  // namespace CheatSystem
