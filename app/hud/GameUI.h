#pragma once
// GameUI: the in-game panel of the merge scene (score, bonus bar toward the next thousand, coin counter,
// boosters).
//
// It holds the score text and the bonus fill the board updates; the panel's widgets show them.
// Main thread only.
#include <string>

#include "engine/Component.h"

class GameUI final : public engine::Component {
public:
    // The score text becomes `point` in decimal; the bonus bar's fill (point mod 1000) / 1000.
    void UpdatePoint(int point);
    void ResetBonusProgress() { bonusProgress = 0.0f; }

    std::string txtCurrentPoint;
    float bonusProgress = 0.0f;
};
