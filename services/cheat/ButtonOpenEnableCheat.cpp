/*
 * Opens the cheat password popup after enough quick taps on a button. Each click raises a counter
 * and notes the time, and OnUpdate clears the counter once the pause since the last click exceeds
 * the allowed gap.
 */
#include "services/cheat/ButtonOpenEnableCheat.h"

#include "engine/CloneMap.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "services/cheat/PopupEnableCheat.h"

namespace CheatSystem {

void ButtonOpenEnableCheat::OnCreate() {
    if (buttonEnableCheat == nullptr) buttonEnableCheat = GetComponent<engine::Button>();
    if (engine::Button* button = buttonEnableCheat.Get())
        button->OnClick().AddListener([this] { ButtonEnableCheat_OnClick(); });
}

void ButtonOpenEnableCheat::OnCloned(const engine::CloneMap& map) {
    // Replaces the copied reference with what the clone map gives for it.
    buttonEnableCheat = map.Map(buttonEnableCheat);
}

void ButtonOpenEnableCheat::ButtonEnableCheat_OnClick() {
    ++clickedButtonEnableCheat;
    // Unscaled, so a changed game time scale does not alter the gap.
    lastTimeClick = engine::Time::UnscaledNow();
    if (clickedButtonEnableCheat >= kTapsToOpen)
        (void)PopupEnableCheat::OpenStatic();
}

void ButtonOpenEnableCheat::OnUpdate() {
    if (clickedButtonEnableCheat > 0 && engine::Time::UnscaledNow() - lastTimeClick > kTapGapSeconds)
        clickedButtonEnableCheat = 0;
}

}  // namespace CheatSystem
