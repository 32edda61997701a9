#pragma once
// CheatPanel: puts the cheat panel's entry into the game: in every scene that loads, the hidden five-tap
// button (layout "UI/Layouts/Cheat Entry", a transparent square in the top-left corner, below the HUD, so
// it takes no touch from a HUD control) and the in-game overlay (CheatUiInGame, off until a cheat turns it on). The game's
// start-up calls Install() once per engine run. Main thread only.
namespace CheatSystem {

class CheatPanel final {
public:
    CheatPanel() = delete;

    static void Install();
    // The entry and the overlay in the active scene (what Install does at each scene load).
    static void BuildInActiveScene();
};

}  // namespace CheatSystem
