#pragma once
// SceneLoader: the persistent scene switcher of the merge game (placed in the boot scene, kept across
// scene loads). It carries the way back into the merge scene, which every merge game start
// resets to Normal. Main thread only.
#include <cstdint>

#include "framework/qv/SingletonBind.h"

enum class BackHomeType : int32_t {
    Normal = 0,  // the merge scene opens on its home panel
    Puzzle = 1,  // it opens on the game-mode tab
};

class SceneLoader final : public Qv::SingletonBindAlive<SceneLoader> {
public:
    BackHomeType backHomeType = BackHomeType::Normal;
};
