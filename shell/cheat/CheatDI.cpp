/*
 * Keeps the cheat switches in one State object per run, which the static accessors reach through
 * Current. The setters only store: whoever changes an overlay switch must call
 * CheatUiInGame::UpdateUI, and the popup that enables cheats emits onCheatStateChanged itself.
 */
#include "shell/cheat/CheatDI.h"

#include "framework/common/RunScope.h"

namespace CheatSystem {
namespace {

struct State {
    std::shared_ptr<Nimbo::RxSystem::Subject<bool>> onCheatStateChanged =
        std::make_shared<Nimbo::RxSystem::Subject<bool>>();
    bool cheatEnabled = false;
    bool uiInGameOn = false;
    // Content starts on and visible, so the first time the overlay is switched on it shows at full
    // alpha.
    bool contentOn = true;
    bool contentVisible = true;
    std::optional<bool> hideGameUI;
};

State& Current() {
    // The static holder outlives a run, but the State it hands out belongs to the current one, so
    // references into it should not be kept across runs.
    static Nimbo::PerRun<State> state;
    return state.Get();
}

}  // namespace

const std::shared_ptr<Nimbo::RxSystem::Subject<bool>>& CheatDI::onCheatStateChanged() {
    return Current().onCheatStateChanged;
}
bool CheatDI::cheatEnabled() {
    return Current().cheatEnabled;
}
void CheatDI::SetCheatEnabled(bool value) {
    Current().cheatEnabled = value;
}
bool CheatDI::cheatUiInGame_IsOn() {
    return Current().uiInGameOn;
}
void CheatDI::SetCheatUiInGame_IsOn(bool value) {
    Current().uiInGameOn = value;
}
bool CheatDI::cheatUiInGame_Content_IsOn() {
    return Current().contentOn;
}
void CheatDI::SetCheatUiInGame_Content_IsOn(bool value) {
    Current().contentOn = value;
}
bool CheatDI::cheatUiInGame_Content_IsVisible() {
    return Current().contentVisible;
}
void CheatDI::SetCheatUiInGame_Content_IsVisible(bool value) {
    Current().contentVisible = value;
}
std::optional<bool>& CheatDI::hideGameUI() {
    return Current().hideGameUI;
}

}  // namespace CheatSystem
