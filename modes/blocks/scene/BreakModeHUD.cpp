/*
 * Routes the home button and the Escape key into the same OnHome call, which does nothing while no
 * board is registered.
 */
#include "modes/blocks/scene/BreakModeHUD.h"

#include "engine/input/Input.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode {

void BreakModeHUD::RestartGame() {
    MascotController::Request(MascotAnimState::Idle);
}

void BreakModeHUD::OnHome() {
    // GoHome's result is dropped: after a refusal the player stays and can ask again.
    if (UI::GamePlayDialog* board = Models::BreakModeConstant::Get().GamePlayScript.Get()) (void)board->GoHome();
}

void BreakModeHUD::OnStart() {
    if (ButtonBase* home = btnHome.Get()) home->AddListener(ButtonBase::Action(this, &BreakModeHUD::OnHome));
}

void BreakModeHUD::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnHome();
}

}  // namespace BreakMode
