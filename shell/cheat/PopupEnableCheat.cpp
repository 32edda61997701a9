/*
 * Runs the password popup that guards the cheat popup. The template fills the references, OnAwake
 * wires the buttons, and Window_OnOpen sets whether the second button shows. A right password sets
 * the flag in CheatDI, which both reveals that button and lets its click through to
 * PopupCheatManager.
 */
#include "shell/cheat/PopupEnableCheat.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "shell/cheat/CheatDI.h"
#include "shell/cheat/PopupCheatManager.h"
#include "services/firebase/GameConfigLibrary.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/toast/ToastMultiple.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace CheatSystem {
namespace {

[[maybe_unused]] const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupEnableCheat::kWindowPath, "UI/Layouts/Popup Enable Cheat", [](engine::SceneObject& root) {
        using Nimbo::UI::LayoutBuilder;
        // The references are filled here, ahead of OnAwake, which adds a listener only for the
        // buttons it finds set.
        engine::Ref<PopupEnableCheat> popup = root.AddComponent<PopupEnableCheat>();
        popup->ipfPassword = LayoutBuilder::Find<engine::InputField>(root, "Content/IpfPassword");
        popup->buttonEnable = LayoutBuilder::Find<engine::Button>(root, "Content/BtnEnable");
        popup->buttonOpenPopupCheat = LayoutBuilder::Find<engine::Button>(root, "Content/BtnOpenPopupCheat");
    });

}  // namespace

PopupEnableCheat* PopupEnableCheat::OpenStatic() {
    Nimbo::WindowSystem::Window* window = Nimbo::WindowSystem::WindowManager::OpenWindow(kWindowPath);
    return window != nullptr ? window->GetComponent<PopupEnableCheat>() : nullptr;
}

bool PopupEnableCheat::IsPassword(std::string_view typed, std::string_view password) {
    // An empty configured password matches nothing, so cheats cannot be enabled without one. The
    // check also keeps the modulo below from dividing by zero.
    if (typed.empty() || password.empty()) return false;
    // Every character is looked at whatever the first difference, so the time taken tells nothing.
    unsigned difference = typed.size() == password.size() ? 0u : 1u;
    for (size_t i = 0; i < typed.size(); ++i) {
        const auto a = static_cast<unsigned char>(typed[i]);
        // The modulo keeps the index in range when the typed text is longer. "abcabc" against
        // "abc" then matches in each character, and only the 1 set for the unequal lengths rejects
        // it.
        const auto b = static_cast<unsigned char>(password[i % password.size()]);
        // XOR gives 0 only for equal bytes, and OR keeps any bit once set, so a later match cannot
        // cancel an earlier difference.
        difference |= static_cast<unsigned>(a ^ b);
    }
    return difference == 0u;
}

void PopupEnableCheat::OnAwake() {
    if (engine::Button* enable = buttonEnable.Get())
        enable->OnClick().AddListener([this] { ButtonEnableCheat_OnClick(); });
    if (engine::Button* open = buttonOpenPopupCheat.Get())
        open->OnClick().AddListener([this] { ButtonOpenPopupCheat_OnClick(); });
    if (auto* close = Nimbo::UI::LayoutBuilder::Find<engine::Button>(Owner(), "Content/BtnClose"))
        close->OnClick().AddListener([this] { SimpleClose(); });
}

void PopupEnableCheat::OnCloned(const engine::CloneMap& map) {
    // The base class remaps its own references first; a field added to this class needs its own
    // line here, or a clone would point at the source's object.
    WindowControllerBase::OnCloned(map);
    ipfPassword = map.Map(ipfPassword);
    buttonEnable = map.Map(buttonEnable);
    buttonOpenPopupCheat = map.Map(buttonOpenPopupCheat);
}

void PopupEnableCheat::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    // Done at each opening because the flag lives in CheatDI and not in the window.
    ShowOpenButton();
}

void PopupEnableCheat::ShowOpenButton() {
    if (engine::Button* open = buttonOpenPopupCheat.Get()) open->Owner().SetActive(CheatDI::cheatEnabled());
}

void PopupEnableCheat::ButtonEnableCheat_OnClick() {
    engine::InputField* field = ipfPassword.Get();
    const std::string typed = field != nullptr ? field->GetText() : std::string();
    // A wrong password leaves the typed text in place and does not switch off cheats that are
    // already enabled.
    if (!IsPassword(typed, GameConfigLibrary::Cheat_Password())) {
        Nimbo::ToastSystem::ToastMultiple::Show("Password error!");
        return;
    }
    if (field != nullptr) field->SetText({});
    // The flag must be set before ShowOpenButton and Emit, since the button's visibility is read
    // from it and listeners may read it too.
    CheatDI::SetCheatEnabled(true);
    Nimbo::ToastSystem::ToastMultiple::Show("Enable cheat success!");
    ShowOpenButton();
    CheatDI::onCheatStateChanged()->Emit(true);
}

void PopupEnableCheat::ButtonOpenPopupCheat_OnClick() {
    // Hidden while cheats are off, and refused then too: a hidden button can still be clicked by code.
    if (!CheatDI::cheatEnabled()) {
        engine::Log::Warning("Cheat: the cheat popup opens only once cheats are enabled");
        return;
    }
    (void)PopupCheatManager::OpenStatic();
    // This popup closes whether or not the cheat popup could be opened.
    SimpleClose();
}

}  // namespace CheatSystem
