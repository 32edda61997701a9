#pragma once
// PopupEnableCheat: the controller of the password popup "popup enable cheat" (layout
// "UI/Layouts/Popup Enable Cheat"): a password box, the enable button and the button that opens the cheat
// popup, shown while cheats are enabled.
//
// The password is the remote-config value "cheat_password" (GameConfigLibrary::Cheat_Password); the game
// ships none, so without a remote value cheats cannot be enabled. The enable button compares the typed
// text with it exactly (case and blanks count), without logging either: a match clears the box, enables
// cheats for the rest of the run, shows the toast "Enable cheat success!" and the open button, and emits
// CheatDI::onCheatStateChanged(true); anything else (an empty text or an empty password included) shows
// "Password error!" and keeps the text. Main thread only.
#include <string_view>

#include "engine/Ref.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace CheatSystem {

class PopupEnableCheat final : public Nimbo::WindowSystem::WindowControllerBase<PopupEnableCheat> {
public:
    static constexpr std::string_view kWindowPath = "popup enable cheat";

    // Opens "popup enable cheat" through the window manager (made on first use); null when missing.
    static PopupEnableCheat* OpenStatic();

    engine::Ref<engine::InputField> ipfPassword;
    engine::Ref<engine::Button> buttonEnable;
    engine::Ref<engine::Button> buttonOpenPopupCheat;

    void ButtonEnableCheat_OnClick();
    // Opens "popup cheat" and closes this popup, only while cheats are enabled (else a warning, nothing).
    void ButtonOpenPopupCheat_OnClick();

    // Whether `typed` is the configured password: never for an empty one of either, compared in time
    // that does not depend on where they differ.
    static bool IsPassword(std::string_view typed, std::string_view password);

protected:
    void OnAwake() override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowOpenButton();
};

}  // namespace CheatSystem
