/*
 * Turns the score into the panel's text and fill.
 */
#include "app/hud/GameUI.h"

void GameUI::UpdatePoint(int point) {
    txtCurrentPoint = std::to_string(point);
    // 2350 gives 350 / 1000 = 0.35; 3000 gives an empty bar.
    bonusProgress = static_cast<float>(point % 1000) / 1000.0f;
}
