/*
 * Handles presses of the two settings buttons and slides the score panel. Both buttons lead to
 * OnBtnClk, which picks the action by name and scene version. ShowMenuGroup and HideMenuGroup swap
 * the buttons and share Slide, whose _isAnimating flag turns away further requests until the move
 * has ended.
 */
#include "modes/blocks/scene/MenuGroup.h"

#include "engine/tween/Tweens.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::UI {

namespace {

using Manager::ManagerLocalData;
using Models::BreakModeConstant;
using Models::Player;

// In screen widths, negative meaning left: a width of 1080 puts the panel at x = -1620.
constexpr float kSlideFactor = -1.5f;

bool V3() {
    return BreakModeConstant::Get().SceneVersion == "3";
}

void Bind(const engine::Ref<engine::SceneObject>& node, ButtonBase::Action action) {
    if (engine::SceneObject* object = node.Get())
        if (ButtonBase* button = object->GetComponent<ButtonBase>()) button->AddListener(std::move(action));
}

}  // namespace

void MenuGroup::OnStart() {
    ManagerLocalData::SetStringData("VIBRATE_SWITCH", "dontShow");
    Bind(btnSettingOpen, ButtonBase::Action(this, &MenuGroup::Open));
    Bind(btnSettingClose, ButtonBase::Action(this, &MenuGroup::Shut));
    if (V3()) return;
    // The resting place has to be read before the first slide, because HideMenuGroup returns the
    // panel to this x.
    if (const engine::SceneObject* group = groupScore.Get()) _originalXGroupScore = group->GetTransform().LocalPosition().x;
    if (engine::SceneObject* close = btnSettingClose.Get()) close->SetActive(false);
}

void MenuGroup::OnBtnClk(std::string_view btnType) {
    // Tested before the sound and the click mark, so a press during the tutorial leaves no trace.
    if (Player::IsInGuide()) return;
    Manager::ManagerAudio::PlaySound("sound_ButtonDown");
    if (btnType == "setting_open") {
        // Marked before the UserCanMove test, so in version "3" a press counts even when the
        // dialog does not open.
        sendClickSettingAF();
        if (!V3()) {
            ShowMenuGroup();
        } else if (Player::Get().UserCanMove) {
            if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->ShowSettingsDialog();
        }
    } else if (btnType == "setting_close") {
        HideMenuGroup();
    }
#ifndef NDEBUG
    else if (btnType == "addScore") {
        Player::SetCurScore(kCheatScore);
    }
#endif
}

void MenuGroup::sendClickSettingAF() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    if (k.AFData.setting_click) return;
    k.AFData.setting_click = true;
    ManagerLocalData::SetTableData(ManagerLocalData::AF, k.AFData);
}

void MenuGroup::ShowMenuGroup() {
    // Leaving before the buttons are swapped keeps them in step with the panel: a request in
    // mid-slide changes neither.
    if (_isAnimating) return;
    if (engine::SceneObject* open = btnSettingOpen.Get()) open->SetActive(false);
    if (engine::SceneObject* close = btnSettingClose.Get()) close->SetActive(true);
    Slide(BreakModeConstant::Get().ScreenWidth * kSlideFactor);
}

void MenuGroup::HideMenuGroup() {
    if (_isAnimating) return;
    if (engine::SceneObject* open = btnSettingOpen.Get()) open->SetActive(true);
    if (engine::SceneObject* close = btnSettingClose.Get()) close->SetActive(false);
    Slide(_originalXGroupScore);
}

void MenuGroup::Slide(float x) {
    engine::SceneObject* group = groupScore.Get();
    // The flag is raised only after this test. Without a panel no tween would run to lower it, and
    // the menu would stay locked.
    if (group == nullptr) return;
    _isAnimating = true;
    const engine::Ref<MenuGroup> self(this);
    // The tween may outlast this component, so the callback goes through a reference and does
    // nothing once the menu is gone.
    engine::Tweens::LocalMoveX(group->GetTransform(), x, kSlideSeconds).OnComplete([self] {
        if (MenuGroup* menu = self.Get()) menu->_isAnimating = false;
    });
}

void MenuGroup::AutoCloseMenuGroup() {
    if (!V3()) HideMenuGroup();
}

}  // namespace BreakMode::UI
