#pragma once
// The small stacked popups of the merge scene's home side. Main thread only.
//
// SettingPopup: the sound, music and vibration switches (the preferences "sound", "music", "vibration",
// saved at once) and the app's version. Music follows its switch at once; switching vibration on
// vibrates once. A medium-rectangle ad shows while it is open.
//
// NewGamePopup: the confirmation that throws the saved board away: the score back to 0, the board emptied
// and saved empty, the thousands gifts offered again, a fresh game started (no "level_start", no board
// restored).
//
// MoreCoinUI: the more-coins popup (coins short during a game) with the shop's free coin pack; also the
// panel the embedded more-coins window of the other modes shows (MakeEmbedded).
#include "engine/Ref.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class ShopFreeCoinPackView;

class SettingPopup final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Setting Popup";

    engine::Ref<ButtonBase> btnSound;
    engine::Ref<ButtonBase> btnMusic;
    engine::Ref<ButtonBase> btnVibration;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::SceneObject> soundOn, soundOff, musicOn, musicOff, vibrationOn, vibrationOff;
    engine::Ref<engine::Text> txtVersion;

    static engine::Ref<SettingPopup> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;
    void ChangeSoundStatus();
    void ChangeMusicStatus();
    void ChangeVibrationStatus();
};

class NewGamePopup final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/New Game Popup";

    engine::Ref<ButtonBase> btnCancel;
    engine::Ref<ButtonBase> btnConfirm;

    static engine::Ref<NewGamePopup> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;
    void PlayNewGame();
};

class MoreCoinUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/More Coin Popup";

    engine::Ref<ButtonBase> btnClose;
    engine::Ref<ShopFreeCoinPackView> freeCoin;

    static engine::Ref<MoreCoinUI> Build(engine::RectTransform& parent);
    // The panel the embedded more-coins window shows in its slot (no dimming of its own, opened by the
    // window).
    static engine::Ref<UIBase> MakeEmbedded(engine::RectTransform& slot);

    void AddEvent() override;
    void UpdateUI() override;
};
