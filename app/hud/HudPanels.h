#pragma once
// HudPanels: what the HUD opens once it accepted a request (the panels themselves, their stack, queue
// and animations). The HUD keeps the rules toward the board (who may queue which popup while a game is
// played, the once-per-thousand reward offer, the UI input block) and calls this only for accepted
// requests, through Nimbo::Seam<HudPanels>. The default opens nothing. Main thread only; a call may
// destroy scene objects.
class HudPanels {
public:
    virtual ~HudPanels() = default;

    virtual void OpenResultPopup() {}
    // The in-game reward of the `index`-th thousand points.
    virtual void OpenRewardIngame(int /*index*/) {}
    virtual void OpenNewBallPopup(int /*level*/) {}
    virtual void OpenHomePanel() {}
    virtual void OpenGamePopup() {}
};
