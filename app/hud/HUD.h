#pragma once
// HUD: the panel hub of the merge scene, a singleton placed in the scene (it lives and dies with it).
//
// It carries the operations the board calls, with their rules toward the board (who may queue which popup
// while a game is played, the once-per-thousand reward offer, the UI input block, the return home ending
// the game); each accepted request goes to the run's HudPanels (HudPanels.h), which opens the panels.
// Main thread only.
#include "engine/Ref.h"
#include "framework/qv/SingletonBind.h"

class GameUI;
class HomePanel;
class ResultUI;

class HUD final : public Qv::SingletonBind<HUD> {
public:
    engine::Ref<HomePanel> Home;
    engine::Ref<GameUI> Game;
    engine::Ref<ResultUI> Result;
    bool IsLockBack = false;

    // Blocks (true) or restores all UI input of the scene: the event system is disabled while blocked. A
    // block still on when the scene goes (its release was a routine of the scene) is released then, so the
    // next scene does not start without UI input.
    void Ignore(bool status);
    // Queues the result popup while a game is played.
    void OpenResultPopup();
    // Offers the in-game reward of the `index`-th thousand points once: refused when that thousand (or a
    // later one) was offered; otherwise remembered and queued.
    void OpenRewardIngame(int index);
    // The new-ball popup for `level`, while a game is played.
    void OpenNewBallPopup(int level);
    // The home panel: the game is no longer played.
    void OpenHomePanel();
    // The in-game panel (a game starts).
    void OpenGamePopup();

protected:
    void HandleDestroyed() override;

private:
    static bool GameIsPlayed();

    bool blocking_ = false;
};
