#pragma once
// HomePanel: the full-screen home panel of the merge scene: the best score, play (the saved board comes
// back) and new game (after a confirmation), the shortcuts to settings, daily reward, lucky wheel and
// skins, the daily and wheel notices, the level widget with the weekly leaderboard, the mission bar and
// the coin counter, where reward coins fly to.
//
// Each opening shows the best score, recomputes the notices (also after every close request while the
// home panel is open: Refresh), runs the mission bar and places the score board, the level widget and the
// shortcuts by the mission bar (the designer heights of the layout's values, 200 units higher while the
// bar is hidden); then, where the lowest of them (captions included) or the play buttons would sit on the
// board's floor band, all of them move up together to clear it, on this screen and after every change of
// its size. Play restores the saved board (the first play of a merge-scene life), opens the in-game
// panel, starts the game, sends "level_start" and saves the board at once. Built from
// "UI/Layouts/Merge/Home Panel". Main thread only.
#include "engine/Ref.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class CurrencyInfo;
class LevelProgressUI;
class MissionSliderUI;
class VorlaCharacter;

class HomePanel final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Home Panel";

    engine::Ref<ButtonBase> btnPlay;
    engine::Ref<ButtonBase> btnNewPlay;
    engine::Ref<ButtonBase> btnSetting;
    engine::Ref<ButtonBase> btnDaily;
    engine::Ref<ButtonBase> btnLuckyWheel;
    engine::Ref<ButtonBase> btnSkin;
    engine::Ref<engine::Text> txtBestScore;
    engine::Ref<engine::RectTransform> leaderboard;
    engine::Ref<engine::RectTransform> scoreBoard;
    engine::Ref<engine::SceneObject> notiDaily;
    engine::Ref<engine::SceneObject> notiWheel;
    engine::Ref<MissionSliderUI> missionSlider;
    engine::Ref<CurrencyInfo> currencyInfo;
    engine::Ref<LevelProgressUI> levelProgress;
    // The mascot between the title and the best score, which flashes its frames whenever home opens.
    engine::Ref<VorlaCharacter> mascot;

    static engine::Ref<HomePanel> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Refresh() override { UpdateNotify(); }
    void Close() override;
    // The daily notice while today's daily reward may be claimed, the wheel's while a free spin is left.
    void UpdateNotify();
    void PlayGame();
    void OpenNewGamePopup();
    void OpenSetting();
    void OpenDailyReward();
    void OpenLuckyWheel();
    void OpenSkinPanel();

    // The buttons' rows raised so that none sits on the floor band of the board behind the panel.
    void KeepAboveTheFloor();
    // The mascot centred in the room left between the title (or the mission bar, when shown) and the best
    // score, at its own size or smaller when the rows were raised into it.
    void FitMascot();

    // How far the floor band's top must lie below the lowest button, in canvas units.
    static constexpr float kFloorMargin = 24.0f;

protected:
    void OnUpdate() override;

private:
    void PlaceByMissionBar(bool barShown);
    void Place();

    int placedWidth_ = 0;
    int placedHeight_ = 0;
};
