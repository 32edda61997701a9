#include "shell/cheat/CheatPanel.h"

#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/RunScope.h"
#include "shell/cheat/ButtonOpenEnableCheat.h"
#include "shell/cheat/CheatUiInGame.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace CheatSystem {
namespace {

// Below the HUD's canvases (0 and up): the entry takes only touches that no HUD control takes.
constexpr int kEntrySortingOrder = -1;

// The subscription belongs to the engine instance and ends with it.
struct Installed {
    bool done = false;
};

}  // namespace

void CheatPanel::BuildInActiveScene() {
    using Nimbo::UI::LayoutBuilder;
    if (const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load("UI/Layouts/Cheat Entry")) {
        engine::Ref<engine::Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Cheat Entry", kEntrySortingOrder);
        engine::Ref<engine::RectTransform> built = LayoutBuilder::Build(*layout, canvas->GetRectTransform());
        built->Stretch();
        if (engine::Button* button = LayoutBuilder::Find<engine::Button>(built->Owner(), "BtnEnableCheat"))
            (void)button->Owner().AddComponent<ButtonOpenEnableCheat>();
    }
    (void)CheatUiInGame::Create();
}

void CheatPanel::Install() {
    static Nimbo::PerRun<Installed> installed;
    Installed& state = installed.Get();
    if (state.done) return;
    state.done = true;
    (void)engine::Scenes::SubscribeLoaded([](engine::Scene) { BuildInActiveScene(); });
}

}  // namespace CheatSystem
