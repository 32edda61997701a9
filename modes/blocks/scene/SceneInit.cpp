/*
 * Sets up the scene's shared values and managers in a single pass of OnCreate. The helper methods
 * take no arguments and work on the run-wide BreakModeConstant values, so the scene version has to
 * be stored there before they run. SetBlockGroup and SetLevelText split the level label between
 * them by LevelToStageSwitch.
 */
#include "modes/blocks/scene/SceneInit.h"

#include "engine/App.h"
#include "engine/camera/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/effects/AchievementTips.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "modes/blocks/scene/ManagerAudio.h"

namespace BreakMode::UI {

namespace {

using Models::BreakModeConstant;

// Gives an empty reference both for a null object and for an object without the component, so the
// callers need no test of their own.
template <class T>
engine::Ref<T> On(engine::SceneObject* object) {
    T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
    return engine::Ref<T>(found);
}

}  // namespace

void SceneInit::OnCreate() {
    engine::App::SetTargetFrameRate(kFrameRate);
    Models::BreakModeValues& k = BreakModeConstant::Get();
    // `k` is a reference, so it shows what InitData leaves behind. The controllers and the version
    // are written afterwards.
    BreakModeConstant::InitData();
    if (gamePlayDialog == nullptr) gamePlayDialog = engine::SceneObject::Find(GamePlayDialog::kObjectName);
    engine::SceneObject* board = gamePlayDialog.Get();
    k.GamePlayScript = On<GamePlayDialog>(board);
    k.EffCtrlScript = On<EffectController>(board);
    k.AchievementScript = On<AchievementTips>(board);
    k.SceneVersion = sceneVersion;
    if (EffectController* effects = k.EffCtrlScript.Get()) (void)effects->LoadResAsync_manRes();
    Models::Player::InitData();
    // The audio players are added to the board, so without one the audio set-up is skipped.
    if (board != nullptr) Manager::ManagerAudio::InitData(*board);
    const BreakModeHUD* hud = BreakModeHUD::Instance();
    Manager::ManagerDialog::InitData(hud != nullptr ? hud->container : engine::Ref<engine::SceneObject>{});
    SetBlockGroup();
    UpdateDragDelta();
    SetDifficulty();
    SetLevelText();
    // These values come last, over whatever the steps above left. Version "1" matches neither
    // branch and keeps its switches as they are.
    if (k.SceneVersion == "3") {
        k.AchievementSwitch = false;
        k.SpecialRainbowSwitch = false;
        k.StoneSwitch = false;
        k.LevelUpEffVersion = "3";
        k.SpecialGoldClearTime = 0.0f;
    } else if (k.SceneVersion == "2") {
        k.AchievementSwitch = true;
        k.LevelUpEffVersion = "1";
    }
}

void SceneInit::SetBlockGroup() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    // An unlisted version leaves here with its block size and label unchanged.
    if (k.SceneVersion != "1" && k.SceneVersion != "2" && k.SceneVersion != "3") return;
    BreakModeConstant::UpdateBlockSize(kBlockSize, 0);
    // With LevelToStageSwitch on, the label is left to SetLevelText, which writes "Stage "
    // whatever the version.
    if (!k.LevelToStageSwitch) k.LevelText = k.SceneVersion == "3" ? "Lv. " : "Lv.";
}

void SceneInit::UpdateDragDelta() {
    engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    // The mode is set first because the match value written below is meant for it.
    // UpdateScreenScale receives the current match and returns the one to use, so the shared scale
    // and the canvas follow the same calculation.
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
    const engine::Vector2 reference = scaler->ReferenceResolution();
    const float match = BreakModeConstant::UpdateScreenScale(reference.x, reference.y, engine::Screen::Width(),
                                                             engine::Screen::Height(), scaler->MatchWidthOrHeight());
    scaler->SetMatchWidthOrHeight(match);
}

void SceneInit::SetDifficulty() {
    BreakModeConstant::UpdateEmptyBlockRate(emptyBlock1, emptyBlock2, emptyBlock3);
}

void SceneInit::SetLevelText() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    if (!k.LevelToStageSwitch) return;
    k.LevelText = "Stage ";
    k.LevelUpText = "STAGE ";
}

}  // namespace BreakMode::UI
