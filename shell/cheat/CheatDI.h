#pragma once
// CheatDI: whether cheats are enabled and the in-game overlay's switches. In memory only: every run starts
// with cheats off (nothing is saved). Main thread only.
#include <memory>
#include <optional>

#include "framework/rx/Subject.h"

namespace CheatSystem {

class CheatDI final {
public:
    CheatDI() = delete;

    // Emits true when the right password enabled cheats (nothing in the game listens).
    static const std::shared_ptr<Nimbo::RxSystem::Subject<bool>>& onCheatStateChanged();

    static bool cheatEnabled();
    static void SetCheatEnabled(bool value);
    static bool cheatUiInGame_IsOn();
    static void SetCheatUiInGame_IsOn(bool value);
    static bool cheatUiInGame_Content_IsOn();
    static void SetCheatUiInGame_Content_IsOn(bool value);
    static bool cheatUiInGame_Content_IsVisible();
    static void SetCheatUiInGame_Content_IsVisible(bool value);
    // Declared with the others; nothing reads it.
    static std::optional<bool>& hideGameUI();
};

}  // namespace CheatSystem
