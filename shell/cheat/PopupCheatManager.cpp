/*
 * Registers the cheat popup's template and opens the popup. The template callback adds the
 * controller to the root and one cheat component to each named button; OpenStatic later asks the
 * window manager for the window by the same path and returns its controller.
 */
#include "shell/cheat/PopupCheatManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/cheat/CheatButtons.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace CheatSystem {
namespace {

template <class T>
T* Attach(engine::SceneObject& root, std::string_view path) {
    // A path that the layout lacks gives null and attaches nothing, so a renamed button silently
    // loses its cheat.
    engine::Transform* at = root.GetTransform().Find(path);
    if (at == nullptr) return nullptr;
    // Long labels shrink to fit their button on one line.
    if (auto* label = at->Owner().GetComponentInChildren<engine::Text>(true)) {
        // The layout's own font size becomes the maximum, so text can only shrink: a label of size
        // 36 may range from 36 down to 20. This matters because labels change length after clicks.
        label->SetWordWrap(false);
        label->SetAutoSize(true);
        label->SetFontSizeMax(label->FontSize());
        label->SetFontSizeMin(20.0f);
    }
    return at->Owner().AddComponent<T>().Get();
}

// The constant exists for its initializer, which registers the template during static
// initialization, before any call to OpenStatic in normal running.
[[maybe_unused]] const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupCheatManager::kWindowPath, "UI/Layouts/Popup Cheat", [](engine::SceneObject& root) {
        (void)root.AddComponent<PopupCheatManager>();
        constexpr std::string_view g = "Content/Grid/";
        // Both views are turned into strings because they cannot be joined directly; the temporary
        // lives until the Attach call ends.
        const auto path = [g](std::string_view name) { return std::string(g) + std::string(name); };
        (void)Attach<ButtonCheat_BoosterUnlimited>(root, path("BtnBoosterUnlimited"));
        (void)Attach<ButtonCheat_ChangeAdsFakeActiveMode>(root, path("BtnFakeAdsActive"));
        (void)Attach<ButtonCheat_ChangeAdsFakeShowMode>(root, path("BtnFakeAdsSilent"));
        (void)Attach<ButtonCheat_EnableDisableCheatUiInGame>(root, path("BtnCheatUiInGame"));
        (void)Attach<ButtonCheat_GreenScreen>(root, path("BtnGreenScreen"));
        (void)Attach<ButtonCheat_HideAllBanner>(root, path("BtnHideAllBanner"));
        (void)Attach<Sorvane::Core::ButtonCheat_HideAllCollapsibleBanner>(root, path("BtnHideAllCollapsibleBanner"));
        (void)Attach<ButtonCheat_HideAllMRec>(root, path("BtnHideAllMRec"));
        (void)Attach<ButtonCheat_OpenAppLovinMediationDebugger>(root, path("BtnMediationDebugger"));
        (void)Attach<ButtonCheat_ShowHideHeaderGameUI>(root, path("BtnShowHideHeader"));
        (void)Attach<ButtonCheat_ShowHideSnowEffect>(root, path("BtnShowHideSnow"));
        (void)Attach<ButtonCheat_ShowHideUI>(root, path("BtnShowHideUI"));
        (void)Attach<ButtonCheat_ShowInter>(root, path("BtnShowInter"));
        (void)Attach<ButtonCheat_ShowRewarded>(root, path("BtnShowRewarded"));
        (void)Attach<ButtonCheat_UnlockAllLevel>(root, path("BtnUnlockAllLevel"));
        // The level button is the one cheat here that needs a second reference. If the field is
        // not found the button still works, but it reads empty text and reports a wrong level.
        if (auto* select = Attach<ButtonCheat_SelectPegLevel>(root, "Content/Level/BtnSelectLevel"))
            select->ipfLevel = Nimbo::UI::LayoutBuilder::Find<engine::InputField>(root, "Content/Level/IpfLevel");
    });

}  // namespace

PopupCheatManager* PopupCheatManager::OpenStatic() {
    Nimbo::WindowSystem::Window* window = Nimbo::WindowSystem::WindowManager::OpenWindow(kWindowPath);
    return window != nullptr ? window->GetComponent<PopupCheatManager>() : nullptr;
}

void PopupCheatManager::OnAwake() {
    // The close button is optional: without it the popup opens with no close listener.
    if (auto* close = Nimbo::UI::LayoutBuilder::Find<engine::Button>(Owner(), "Content/BtnClose"))
        close->OnClick().AddListener([this] { SimpleClose(); });
}

}  // namespace CheatSystem
