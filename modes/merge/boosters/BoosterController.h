#pragma once
// BoosterController: the booster bar of the in-game panel: four booster buttons (Destroy, Level up,
// Reroll, Biggest pop) and the Change booster's, each with its owned count ("+" at 0 or less). A booster
// button asks the HUD to queue the booster popup for its booster while a game is played; with the HUD's
// unlimited switch on it applies the effect at once, free and without the popup. The Change button has
// no action. Main thread only.
#include <array>

#include "engine/Ref.h"
#include "engine/Component.h"
#include "data/prefs/BoosterType.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class ButtonBase;

class BoosterController final : public engine::Component {
public:
    engine::Ref<ButtonBase> btnBoosterDestroy;
    engine::Ref<ButtonBase> btnBoosterLevelUp;
    engine::Ref<ButtonBase> btnBoosterReroll;
    engine::Ref<ButtonBase> btnBoosterBiggestPop;
    engine::Ref<ButtonBase> btnBoosterChange;
    engine::Ref<engine::Text> txtBoosterDestroy;
    engine::Ref<engine::Text> txtBoosterLevelUp;
    engine::Ref<engine::Text> txtBoosterReroll;
    engine::Ref<engine::Text> txtBoosterBiggetPop;
    engine::Ref<engine::Text> txtBoosterChange;

    // The controller on the layout's "Boosters" node, its buttons and labels bound (null without it).
    static engine::Ref<BoosterController> Bind(engine::Transform* node);

    // Every count label shows "+" for 0 or less, else the owned amount.
    void UpdateUI();
    void OpenBoosterDestroy() { OpenBooster(BoosterType::DestroyBall); }
    void OpenBoosterLevelup() { OpenBooster(BoosterType::LevelUp); }
    void OpenBoosterReroll() { OpenBooster(BoosterType::Reroll); }
    void OpenBoosterBiggetPop() { OpenBooster(BoosterType::BiggestPop); }

    // The owned amount of a merge booster, and its setter (the four merge boosters only).
    static int Owned(BoosterType type);
    static void SetOwned(BoosterType type, int amount);
    // Runs the booster's effect on the board.
    static void ApplyEffect(BoosterType type);

protected:
    void OnStart() override;

private:
    void OpenBooster(BoosterType type);
};
