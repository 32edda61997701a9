#pragma once
// GameUI: the in-game panel of the merge scene, a full-screen panel (UIBase) the HUD opens at game start
// and closes on the way home: the score with the bar of points toward the next thousand, the coin
// counter (its icon is where in-game coin flights land), the booster bar, the recommended-ball bubble,
// the close and how-to-play buttons and the cheat button that ends the game. Built from the layout
// "UI/Layouts/Merge/Game Panel" (Build). Main thread only.
//
// Opening (UpdateUI): the HUD's back lock on, the score shown, the booster counts, the capture flags of
// the HUD applied (IsHideUI: close and how-to-play images and the booster bar transparent, coins and
// score hidden; IsHideHeaderGameUI: close image transparent, coins and score hidden), a bubble wait
// started for a level drawn from 0 to 6 and the bubble's tweens resumed. Closing: back lock off, the
// bubble paused, the base fade.
#include <string>

#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "ui/panel/UIBase.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class BoosterController;
class CountTimeOneSession;
class ButtonBase;
class RecommendBallBubble;
class TutorialUI;

class GameUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Game Panel";
    static constexpr int kPointsPerBonus = 1000;
    // The preference set once the how-to-play overlay has opened by itself, on the player's first game.
    static constexpr const char* kHowToPlayShownKey = "howToPlayShown";

    engine::Ref<BoosterController> boosterController;
    engine::Ref<CountTimeOneSession> countTimeOneSession;
    engine::Ref<RecommendBallBubble> recommendBallBubble;
    engine::Ref<engine::Text> txtCurrentPoint;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<ButtonBase> btnShowTutorial;
    engine::Ref<ButtonBase> btnCheatEnd;
    engine::Ref<TutorialUI> tutorial;
    // The automatic collapsible banner's object (ads/autoshow/AutoShowBannerAds.h), on from the first game.
    engine::Ref<engine::SceneObject> autoBanner;
    engine::Ref<engine::Image> bonusProgress;
    // The coin counter: its object, amount label and icon (the coin flights' target).
    engine::Ref<engine::RectTransform> currency;
    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::RectTransform> coinIcon;

    // The panel, built from its layout under `parent` with its parts bound; null when the layout does not
    // load (logged).
    static engine::Ref<GameUI> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void RemoveEvent() override;
    void UpdateUI() override;
    void Close() override;

    // The score text becomes `point` in decimal; the bonus bar's fill (point mod 1000) / 1000.
    void UpdatePoint(int point);
    void ResetBonusProgress();
    // GameManager::ExitGame, then an interstitial.
    void ExitGame();
    void ShowTutorial();
    void CheatEndGame();
    // The coin counter shows the balance.
    void UpdateCoins();

    const std::string& ScoreText() const;
    float BonusFill() const;

    // The area of the screen the board shows between the panel's header and its booster bar, in screen
    // pixels (origin bottom-left): the whole screen where the panel lacks one of them.
    engine::Rect BoardArea() const;

private:
    void OnCashChanged();
};
