#pragma once
// HomePanel: the home panel of the merge scene.
//
// It carries the play button's action, which the panel's views call. Main thread only.
#include "engine/Component.h"

class HomePanel final : public engine::Component {
public:
    // Play: the saved board comes back (first play of a merge-scene life), the in-game panel opens, the
    // game starts, "level_start" is sent, and the board is saved at once.
    void PlayGame();
};
