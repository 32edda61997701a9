/*
 * Each switch handler reads the stored preference, writes its opposite, swaps the on and off nodes
 * and then tells the audio or vibration side, so the preference is the one source of the switch
 * state and the dialog keeps no copy. Replay and home reach the board through the script reference
 * in BreakModeConstant and refuse while the player may not move. UpdateUI and ClosePopup are a
 * pair: one puts the medium rectangle in place of the banner, the other undoes it.
 */
#include "modes/blocks/board/SettingsDialog.h"

#include "data/prefs/PrefData.h"
#include "engine/Log.h"
#include "engine/input/Vibration.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "services/audio/SoundManager.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::UI {

namespace {

using Manager::ManagerAudio;
using Models::BreakModeConstant;

GameAds& Ads() { return Nimbo::Seam<GameAds>::Get(); }

// An unset button is skipped, so the others still get their handlers.
void Bind(const engine::Ref<ButtonBase>& button, SettingsDialog* dialog, void (SettingsDialog::*handler)()) {
    if (ButtonBase* b = button.Get()) b->AddListener(ButtonBase::Action(dialog, handler), false);
}

}  // namespace

void SettingsDialog::OnStart() {
    Bind(btnSound, this, &SettingsDialog::ChangeSoundStatus);
    Bind(btnMusic, this, &SettingsDialog::ChangeMusicStatus);
    Bind(btnVibration, this, &SettingsDialog::ChangeVibrationStatus);
    Bind(btnReplay, this, &SettingsDialog::ButtonReplay_OnClick);
    Bind(btnHome, this, &SettingsDialog::RestoreHome_OnClick);
    Bind(btnClose, this, &SettingsDialog::ClosePopup);
    UpdateUI();
}

// Keeps the two nodes opposite: true shows `on` and hides `off`, false does the reverse. A missing
// node is left out without affecting its partner.
void SettingsDialog::ShowPair(const engine::Ref<engine::SceneObject>& on, const engine::Ref<engine::SceneObject>& off,
                              bool value) {
    if (engine::SceneObject* o = on.Get()) o->SetActive(value);
    if (engine::SceneObject* o = off.Get()) o->SetActive(!value);
}

void SettingsDialog::UpdateUI() {
    Ads().HideAllCollapsibleBanner();
    Ads().ShowMRec();
    ShowPair(soundOn, soundOff, PrefData::Sound());
    ShowPair(musicOn, musicOff, PrefData::Music());
    ShowPair(vibrationOn, vibrationOff, PrefData::Vibration());
}

void SettingsDialog::ChangeSoundStatus() {
    const bool on = !PrefData::Sound();
    PrefData::SetSound(on);
    ShowPair(soundOn, soundOff, on);
    if (on) {
        ManagerAudio::SetSoundOn(false);
    } else {
        ManagerAudio::SetSoundOff();
    }
}

void SettingsDialog::ChangeMusicStatus() {
    const bool on = !PrefData::Music();
    // Stored before the players are told: ChangeMusicStatus is passed no value, and SetMusicOn
    // gets the same argument whichever way the switch went.
    PrefData::SetMusic(on);
    ShowPair(musicOn, musicOff, on);
    if (SoundManager* music = SoundManager::Instance()) music->ChangeMusicStatus();
    ManagerAudio::SetMusicOn(false);
}

void SettingsDialog::ChangeVibrationStatus() {
    const bool was = PrefData::Vibration();
    PrefData::SetVibration(!was);
    ShowPair(vibrationOn, vibrationOff, !was);
    if (!was) engine::Vibration::Vibrate();
}

void SettingsDialog::ButtonReplay_OnClick() {
    if (!Models::Player::Get().UserCanMove) return;
    if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->RestartGame(true);
    sendReplayClickAF();
    // Comes last because it destroys this dialog. It also runs when no board is registered.
    ClosePopup();
}

void SettingsDialog::sendReplayClickAF() {
    Manager::AFData& af = BreakModeConstant::Get().AFData;
    // Makes this a one-time record: the first replay click stores the table, later ones return
    // here without writing.
    if (af.setting_replay_click) return;
    af.setting_replay_click = true;
    Manager::ManagerLocalData::SetTableData(Manager::ManagerLocalData::AF, af);
}

void SettingsDialog::RestoreHome_OnClick() {
    // A turn still resolving keeps its score and board together: home waits for its end, as replay does.
    if (!Models::Player::Get().UserCanMove) return;
    Ads().HideAllMRec();
    GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get();
    if (board == nullptr || !board->GoHome()) engine::Log::Warning("SettingsDialog: home is not available; the dialog stays");
}

void SettingsDialog::ClosePopup() {
    // The name has to match the one the dialog was created under. With another, DestroyDialog
    // finds nothing and the dialog stays open while the ads below change all the same.
    Manager::ManagerDialog::DestroyDialog(kDialogName);
    Ads().HideAllMRec();
    Ads().ShowCollapsibleBanner();
}

}  // namespace BreakMode::UI
