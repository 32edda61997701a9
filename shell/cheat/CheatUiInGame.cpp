/*
 * Builds the in-game overlay and maps the three CheatDI switches onto its objects. Create loads
 * the layout, fills the references and activates the object; OnCreate then wires the buttons and
 * OnStart applies the current switches. A click changes CheatDI first and then calls UpdateUI,
 * which is the one place that touches the active states and the fade.
 */
#include "shell/cheat/CheatUiInGame.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "shell/cheat/CheatDI.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace CheatSystem {
namespace {

constexpr int kSortingOrder = 4;  // above the HUD's canvases, below every window

}  // namespace

engine::Ref<CheatUiInGame> CheatUiInGame::Create() {
    using Nimbo::UI::LayoutBuilder;
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load("UI/Layouts/Cheat UI InGame");
    // Returns before the canvas is made, so a missing layout leaves no empty canvas in the scene.
    if (layout == nullptr) return {};
    engine::Ref<engine::Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Cheat UI InGame", kSortingOrder);
    engine::Ref<engine::RectTransform> built = LayoutBuilder::Build(*layout, canvas->GetRectTransform());
    built->Stretch();
    engine::SceneObject& object = canvas->Owner();
    // OnCreate reads root and both buttons just once; if it ran before they were filled, no click
    // would be wired and no fade group found.
    object.SetActive(false);  // fields first, then the hooks
    engine::Ref<CheatUiInGame> overlay = object.AddComponent<CheatUiInGame>();
    if (engine::Transform* rootTransform = built->Owner().GetTransform().Find("Root"))
        overlay->root = engine::Ref<engine::SceneObject>(&rootTransform->Owner());
    if (engine::Transform* content = built->Owner().GetTransform().Find("Root/Content"))
        overlay->cheatContent = engine::Ref<engine::SceneObject>(&content->Owner());
    // The buttons sit under Root and not under Root/Content, so switching the content off does not
    // deactivate the buttons that bring it back.
    overlay->buttonOnOff = LayoutBuilder::Find<engine::Button>(built->Owner(), "Root/BtnOnOff");
    overlay->buttonShowHide = LayoutBuilder::Find<engine::Button>(built->Owner(), "Root/BtnShowHide");
    object.SetActive(true);
    return overlay;
}

void CheatUiInGame::OnCreate() {
    if (engine::SceneObject* r = root.Get()) {
        // An assigned group is kept, then one already on root is taken, and only then is a new one
        // added.
        if (rootCanvasGroup == nullptr) rootCanvasGroup = r->GetComponent<engine::CanvasGroup>();
        if (rootCanvasGroup == nullptr) rootCanvasGroup = r->AddComponent<engine::CanvasGroup>();
    }
    if (engine::Button* onOff = buttonOnOff.Get()) onOff->OnClick().AddListener([this] { ButtonOnOff_OnClick(); });
    if (engine::Button* showHide = buttonShowHide.Get())
        showHide->OnClick().AddListener([this] { ButtonShowHide_OnClick(); });
}

void CheatUiInGame::OnStart() {
    UpdateUI();
}

void CheatUiInGame::OnCloned(const engine::CloneMap& map) {
    root = map.Map(root);
    cheatContent = map.Map(cheatContent);
    buttonOnOff = map.Map(buttonOnOff);
    buttonShowHide = map.Map(buttonShowHide);
    rootCanvasGroup = map.Map(rootCanvasGroup);
}

void CheatUiInGame::UpdateUI() {
    if (engine::SceneObject* r = root.Get()) r->SetActive(CheatDI::cheatUiInGame_IsOn());
    const bool contentOn = CheatDI::cheatUiInGame_Content_IsOn();
    if (engine::SceneObject* content = cheatContent.Get()) content->SetActive(contentOn);
    // Alpha is 1 only when both switches are true; on but invisible gives 0 while the content
    // object stays active.
    if (engine::CanvasGroup* group = rootCanvasGroup.Get())
        group->SetAlpha(contentOn && CheatDI::cheatUiInGame_Content_IsVisible() ? 1.0f : 0.0f);
}

void CheatUiInGame::ButtonOnOff_OnClick() {
    // Shown means both switches are true. From on and visible both become false; from on but
    // invisible, shown is false and both become true.
    const bool shown = CheatDI::cheatUiInGame_Content_IsOn() && CheatDI::cheatUiInGame_Content_IsVisible();
    CheatDI::SetCheatUiInGame_Content_IsOn(!shown);
    CheatDI::SetCheatUiInGame_Content_IsVisible(!shown);
    UpdateUI();
}

void CheatUiInGame::ButtonShowHide_OnClick() {
    const bool shown = CheatDI::cheatUiInGame_Content_IsOn() && CheatDI::cheatUiInGame_Content_IsVisible();
    // The content is forced on, so only visibility alternates: from off and invisible the first
    // click gives on and visible, the next on and invisible.
    CheatDI::SetCheatUiInGame_Content_IsOn(true);
    CheatDI::SetCheatUiInGame_Content_IsVisible(!shown);
    UpdateUI();
}

}  // namespace CheatSystem
