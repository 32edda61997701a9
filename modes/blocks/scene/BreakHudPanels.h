#pragma once
// BreakHudPanels: the panels of the block-puzzle HUD around the end of a game, bound by the scene's
// builder: the score panel (score, new best, best, level and its progress bar), the settings button
// (MenuGroup), the booster bar under the board, the booster popup and introduction (from
// "UI/Layouts/Break/Booster Popup" and "Booster Introduction", above the dialogs' container), and the
// templates of the revive offer and the game-over dialog (from "Second Chance Dialog" and "Game Over
// Dialog", hidden under the scene's templates, registered in MaterPool). A panel whose layout does not load
// is left out with one error line; the board then plays without it. Main thread only.
#include "engine/SceneObject.h"

namespace BreakMode {

class BreakModeHUD;
class MaterPool;

namespace UI {
class ScoreGroup;
}

class BreakHudPanels {
public:
    BreakHudPanels() = delete;

    // `root` is the built scene layout ("HUD", "Templates" under it).
    static void Build(const engine::SceneObject& root, BreakModeHUD& hud, MaterPool& pool, UI::ScoreGroup& score);
};

}  // namespace BreakMode
