#pragma once
// CheatUiInGame: the in-game cheat overlay (layout "UI/Layouts/Cheat UI InGame"). root is active while the
// overlay is on (CheatDI::cheatUiInGame_IsOn), cheatContent while its content is on, and root's fade is 1
// while the content is on and visible, else 0. The on/off button turns visible content off and anything
// else on and visible; the show/hide button turns visible content invisible (on but faded) and anything
// else on and visible. UpdateUI runs when the overlay starts and after each change. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace CheatSystem {

class CheatUiInGame final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> cheatContent;
    engine::Ref<engine::Button> buttonOnOff;
    engine::Ref<engine::Button> buttonShowHide;
    engine::Ref<engine::CanvasGroup> rootCanvasGroup;  // added to root when missing

    // The overlay on its own screen canvas in the current scene.
    static engine::Ref<CheatUiInGame> Create();

    void UpdateUI();
    void ButtonOnOff_OnClick();
    void ButtonShowHide_OnClick();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace CheatSystem
