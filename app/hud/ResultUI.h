#pragma once
// ResultUI: the game-over popup of the merge scene.
//
// It carries the revive the popup's continue buttons run (after a finished rewarded ad or the coin
// payment). Main thread only.
#include "engine/Component.h"

class ResultUI final : public engine::Component {
public:
    // The revive: the dropped balls above the clear height go and the game-over check is locked for a
    // second, the balls move again, the game is no longer ended, a held ball comes when there is none,
    // and the logical pause clears.
    void ContinueGame();
};
