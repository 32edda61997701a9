#pragma once
// PopupCheatManager: the controller of the cheat popup "popup cheat" (layout "UI/Layouts/Popup Cheat"). It
// has no behaviour of its own beyond its close button: the cheat buttons on the popup are components of
// their own (CheatButtons.h), attached by the popup's template to the buttons the layout names.
#include <string_view>

#include "ui/window/WindowControllerBase.h"

namespace CheatSystem {

class PopupCheatManager final : public Nimbo::WindowSystem::WindowControllerBase<PopupCheatManager> {
public:
    static constexpr std::string_view kWindowPath = "popup cheat";

    // Opens "popup cheat" through the window manager (made on first use); null when missing.
    static PopupCheatManager* OpenStatic();

protected:
    void OnAwake() override;
};

}  // namespace CheatSystem
