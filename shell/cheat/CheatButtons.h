#pragma once
// The cheat popup's buttons. ButtonCheatBase wires the Button on its object to Button_OnClick; a button
// with a label writes it (on the first Text among its children) whenever it is enabled and after each
// click. Cheats act on the run's switches that the scene answers (shell/run/RunState.h: the merge
// scene's HUD and background answer them), the ads facade, the fake ad network and the drop-ball
// campaign's progress; where the target is absent (another scene, no ads facade) the cheat logs so and
// does nothing else. Per-button flags live with the popup's objects, so they last while the window
// object does. Main thread only.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace CheatSystem {

class ButtonCheatBase : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    virtual void Button_OnClick() = 0;
    // The label's text, or none for a button whose label never changes.
    virtual std::optional<std::string> Label() const { return std::nullopt; }
    void RefreshLabel();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;
};

// Boosters apply without their popup or cost while on (RunSwitch::BoostersUnlimited); starts off.
class ButtonCheat_BoosterUnlimited final : public ButtonCheatBase {
public:
    bool isUnlimited = false;
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// The fake network's active mode: OnlyOnEditor and Off go to On, On to Off.
class ButtonCheat_ChangeAdsFakeActiveMode final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// The fake network's show mode: Normal and Silent in turn.
class ButtonCheat_ChangeAdsFakeShowMode final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// The in-game overlay (CheatUiInGame) on or off.
class ButtonCheat_EnableDisableCheatUiInGame final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// RunSwitch::GreenScreen = flag (the merge HUD turns the green screen on or off), then the flag flips;
// starts on.
class ButtonCheat_GreenScreen final : public ButtonCheatBase {
public:
    bool isGreen = true;
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// Every collapsible banner hidden.
class ButtonCheat_HideAllBanner final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
};

// Every medium rectangle hidden.
class ButtonCheat_HideAllMRec final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
};

// The mediation network's debugger; that network is not part of this build.
class ButtonCheat_OpenAppLovinMediationDebugger final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
};

// The number in ipfLevel becomes the selected campaign level (and the one before it the highest completed),
// then the active scene reloads. Not a number, or a level the campaign does not have: "Sai định dạng số
// level" and nothing else.
class ButtonCheat_SelectPegLevel final : public ButtonCheatBase {
public:
    engine::Ref<engine::InputField> ipfLevel;
    void Button_OnClick() override;
    // The level the text names within [1, maxLevel], or none.
    static std::optional<int> ParseLevel(const std::string& text, int maxLevel);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

// RunSwitch::HideHeader = flag, then the flag flips; starts on.
class ButtonCheat_ShowHideHeaderGameUI final : public ButtonCheatBase {
public:
    bool isHide = true;
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// RunSwitch::HideSnow = flag (the merge background hides or shows its snow), then the flag flips;
// starts on.
class ButtonCheat_ShowHideSnowEffect final : public ButtonCheatBase {
public:
    bool isHide = true;
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// RunSwitch::HideUI = flag, then the flag flips; starts on.
class ButtonCheat_ShowHideUI final : public ButtonCheatBase {
public:
    bool isHide = true;
    void Button_OnClick() override;
    std::optional<std::string> Label() const override;
};

// An interstitial tagged "popup_cheat"/"show_test"; its result is logged.
class ButtonCheat_ShowInter final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
};

// A rewarded ad tagged "popup_cheat"/"show_test"; its result is logged, nothing is granted.
class ButtonCheat_ShowRewarded final : public ButtonCheatBase {
public:
    void Button_OnClick() override;
};

// The coin balance set to 20000 (whatever it was).
class ButtonCheat_UnlockAllLevel final : public ButtonCheatBase {
public:
    static constexpr int kCash = 20000;
    void Button_OnClick() override;
};

}  // namespace CheatSystem

namespace Sorvane::Core {

// The same as CheatSystem::ButtonCheat_HideAllBanner.
class ButtonCheat_HideAllCollapsibleBanner final : public CheatSystem::ButtonCheatBase {
public:
    void Button_OnClick() override;
};

}  // namespace Sorvane::Core
