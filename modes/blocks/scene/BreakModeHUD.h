#pragma once
// BreakModeHUD: the block-puzzle scene's HUD, a scene singleton: the container the mode's dialogs open
// under (ManagerDialog's root), the coin counter (its coin icon is where coin flights land; a tap on it
// opens the more-coins window), the booster popup and introduction, and the way home: its home button and
// the back key take the player to the merge scene's mode tab (GamePlayDialog::GoHome, refused while a turn
// resolves). The booster bar is BreakBoosterController (board/BreakBooster.h). Main thread only.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/qv/SingletonBind.h"
#include "modes/blocks/board/BreakBooster.h"

class ButtonBase;
class CurrencyInfo;

namespace BreakMode {

class BreakModeHUD final : public Qv::SingletonBind<BreakModeHUD> {
public:
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> coinIcon;
    engine::Ref<ButtonBase> btnHome;
    engine::Ref<CurrencyInfo> Currency;
    engine::Ref<BreakUseBoosterUI> breakUseBoosterUI;
    engine::Ref<BreakBoosterIntroduction> boosterIntro;

    // A new game: the mascot idles again.
    void RestartGame();
    void OnHome();
    // The game's more-coins window.
    void OpenMoreCoin();
    // OpenMoreCoin on the scene's HUD, when there is one.
    static void OpenMoreCoinIfAny();
    // A booster unlocked: stored, its count given (the clear booster +2, the split booster at least 2, so
    // a count the player holds is never lowered) and its introduction opened.
    void ShowIntroductionBoosterClear();
    void ShowIntroductionBoosterSplit();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowIntroduction(BoosterType type, const engine::Ref<ButtonBase>& button);
};

}  // namespace BreakMode
