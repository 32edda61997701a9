#pragma once
// UI::SettingsDialog: the mode's settings dialog ("SettingsDialog", opened by the board's
// ShowSettingsDialog). Its switches toggle the settings the whole game shares ("sound", "music",
// "vibration") and drive the mode's player and the game's music; switching vibration on vibrates once.
// Replay starts a new game (marked a restart) and home returns to the merge scene's mode tab, both only
// while the player may move (a turn still resolving refuses them: the dialog stays open), and home keeps
// the saved board. While it is open the collapsible banner is hidden and a medium rectangle shows at the
// bottom centre; closing hides the rectangle and shows the banner again. The game behind it is not paused.
// Main thread only.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class ButtonBase;

namespace BreakMode::UI {

class SettingsDialog final : public engine::Component {
public:
    static constexpr const char* kDialogName = "SettingsDialog";

    engine::Ref<ButtonBase> btnSound;
    engine::Ref<ButtonBase> btnMusic;
    engine::Ref<ButtonBase> btnVibration;
    engine::Ref<ButtonBase> btnReplay;
    engine::Ref<ButtonBase> btnHome;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::SceneObject> soundOn;
    engine::Ref<engine::SceneObject> soundOff;
    engine::Ref<engine::SceneObject> musicOn;
    engine::Ref<engine::SceneObject> musicOff;
    engine::Ref<engine::SceneObject> vibrationOn;
    engine::Ref<engine::SceneObject> vibrationOff;

    void UpdateUI();
    void ChangeSoundStatus();
    void ChangeMusicStatus();
    void ChangeVibrationStatus();
    void ButtonReplay_OnClick();
    void RestoreHome_OnClick();
    void ClosePopup();
    static void sendReplayClickAF();

protected:
    void OnCloned(const engine::CloneMap& map) override {
        btnSound = map.Map(btnSound);
        btnMusic = map.Map(btnMusic);
        btnVibration = map.Map(btnVibration);
        btnReplay = map.Map(btnReplay);
        btnHome = map.Map(btnHome);
        btnClose = map.Map(btnClose);
        soundOn = map.Map(soundOn);
        soundOff = map.Map(soundOff);
        musicOn = map.Map(musicOn);
        musicOff = map.Map(musicOff);
        vibrationOn = map.Map(vibrationOn);
        vibrationOff = map.Map(vibrationOff);
    }
    void OnStart() override;

private:
    static void ShowPair(const engine::Ref<engine::SceneObject>& on, const engine::Ref<engine::SceneObject>& off, bool value);
};

}  // namespace BreakMode::UI
