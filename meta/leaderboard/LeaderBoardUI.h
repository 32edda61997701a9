#pragma once
// LeaderBoardUI: the weekly leaderboard's popup (a stacked popup of the merge HUD), in two forms:
//
//   IEUpdate     after every game over (the result popup's way on): the player's score counts up to the
//                best score, the board is generated anew for it, the list climbs from its bottom to the
//                podium over 2 s while the player's rank rolls from the last shown rank to the new one; the
//                continue button (2 s later) resets the score and goes home. Real time throughout; the
//                back key is held and the close and tap-to-hide are off until it ends.
//   ForceUpdate  the browse form from the level widget: the board as it stands, at once, with a close.
//
// The player's row lies over the second row view (over the first when the player is first); the row
// above the player always shows more points than the player. Podium names: LeaderboardData::GetTop1Name
// and the others. Built from "UI/Layouts/Merge/Leaderboard Popup". Main thread only.
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/leaderboard/LeaderboardData.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
}  // namespace engine

class AutoStartShinyEffect;
class ButtonBase;
class UITimeReset;

class LeaderBoardItemView final : public engine::Component {
public:
    static constexpr float kCountSeconds = 1.0f;

    engine::Ref<engine::Text> txtRank;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Image> icon;

    // The row's rank, name and points, and a random ball picture as its avatar.
    void UpdateUI(const LeaderboardItemData& model);
    // The score counts from the saved leaderboard score up to the best score over 1 s (real time); the
    // saved score becomes the best score at once. The argument is not read.
    void AddScore(int score);
    // The rank text read as a whole number, plus 1; a text that is no number logs "Cast leaderboard rank
    // fail" and stays.
    void DownRankString();
    void UpdateRankString(int rank);
    void UpdatePointString(int point);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class LeaderBoardUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Leaderboard Popup";
    static constexpr float kPlayerRowFirstY = 128.0f;
    static constexpr float kPlayerRowY = -42.0f;

    std::vector<engine::Ref<LeaderBoardItemView>> items;
    engine::Ref<LeaderBoardItemView> myRank;
    engine::Ref<AutoStartShinyEffect> shiny;
    engine::Ref<ButtonBase> btnContinue;
    engine::Ref<ButtonBase> btnInfo;
    engine::Ref<ButtonBase> btnCloseInfo;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::SceneObject> infoGroup;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Text> txtTop1Name;
    engine::Ref<engine::Text> txtTop2Name;
    engine::Ref<engine::Text> txtTop3Name;
    engine::Ref<UITimeReset> lifeTime;
    engine::Ref<LeaderboardData> model;

    static engine::Ref<LeaderBoardUI> Build(engine::RectTransform& parent, engine::Ref<LeaderboardData> model);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;
    // The end-of-game sequence (see the class comment).
    void IEUpdate();
    // The browse form.
    void ForceUpdate();
    void ButtonContinue_OnClick();
    bool IsSequenceRunning() const { return sequence_.IsRunning(); }

private:
    engine::Routine EndOfGame();
    void Scroll();
    void ShowRows();
    void RelabelRows();
    void SetPodium();
    void PlacePlayerRow(bool first);
    void SetShine(bool on);
    void ShowInfo();
    void HideInfo();

    engine::RoutineHandle sequence_;
};
