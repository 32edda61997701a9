#pragma once
// CountTimeOneSession: the play time of one merge session in whole seconds of game time, a component on
// the merge game panel. The panel starts it when it opens, pauses it when the player leaves a game or the
// result shows, and stops it when the game is over for good. The count is not shown or reported anywhere.
// Main thread only.
#include <cstdint>

#include "engine/Component.h"
#include "framework/components/Countdowner.h"

class CountTimeOneSession final : public engine::Component {
public:
    // Counts on, a second from now to the next whole second.
    void StartCount();
    // Stops counting and keeps the seconds counted.
    void PauseCount();
    // Stops counting and forgets the seconds counted.
    void StopCount();

    bool active = false;
    int32_t duration = 0;

protected:
    // While active: the countdown loses the frame's game time; at or below 0, one more second and the
    // countdown starts again at 1 s.
    void OnUpdate() override;

private:
    Countdowner countdown_;
};
