#pragma once
// ButtonOpenEnableCheat: the hidden button that opens the password popup "popup enable cheat" after five
// quick taps. Each tap adds one to the count and notes the unscaled time; from the fifth tap on every tap
// opens the popup. Each frame, once more than 0.25 s of unscaled time have passed since the last tap, the
// count goes back to 0: five taps with gaps of at most 0.25 s open it. A tap is a click of its button, or
// a touch that begins on the button's rectangle where the top-most thing under it is no control (the
// entry sits below the HUD, whose full-screen backdrops would otherwise hide it). Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

namespace CheatSystem {

class ButtonOpenEnableCheat final : public engine::Component {
public:
    static constexpr float kTapGapSeconds = 0.25f;  // unscaled
    static constexpr int kTapsToOpen = 5;

    engine::Ref<engine::Button> buttonEnableCheat;
    int clickedButtonEnableCheat = 0;
    float lastTimeClick = 0.0f;

    void ButtonEnableCheat_OnClick();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace CheatSystem
