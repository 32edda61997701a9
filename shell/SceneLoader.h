#pragma once
// SceneLoader: the persistent scene switcher between the play scenes (placed in the boot scene, kept
// across scene loads). It switches by build index at once, without a loading window (the switch takes
// effect at the frame's boundary), and clears the logical pause (TimeManager::IsPause). It carries the way
// back into the merge scene, which every merge game start resets to Normal and the drop-ball mode sets to
// Puzzle before it returns home through the scene transitioner.
//
// A play scene that this build does not have (no mode registered it, shell/scenes/GameScenes.h) is never
// loaded: the switch is refused with the error
// "SceneLoader: this build has no scene <n>; the switch is refused" and changes nothing. Main thread only.
#include <cstdint>

#include "framework/qv/SingletonBind.h"
#include "shell/scenes/GameScenes.h"

enum class BackHomeType : int32_t {
    Normal = 0,  // the merge scene opens on its home panel
    Puzzle = 1,  // it opens on the game-mode tab
};

class SceneLoader final : public Qv::SingletonBindAlive<SceneLoader> {
public:
    static constexpr int kEndlessBuildIndex = GameScenes::kMergeBuildIndex;       // the merge scene "Game"
    static constexpr int kPuzzleBuildIndex = GameScenes::kDropBallBuildIndex;  // the drop-ball puzzle scene
    static constexpr int kBreakBuildIndex = GameScenes::kBlockPuzzleBuildIndex;   // the block-puzzle scene

    BackHomeType backHomeType = BackHomeType::Normal;

    // Whether this build has the scene of `buildIndex`.
    static bool IsInBuild(int buildIndex);

    // Stores `type`, loads the merge scene, clears the pause and hides every collapsible banner (the block
    // mode's way home).
    void LoadEndless(BackHomeType type);
    // The drop-ball scene; clears the pause.
    void LoadPuzzle();
    // The block-puzzle scene; clears the pause.
    void LoadBreakMode();

private:
    // Loads `buildIndex` and clears the pause; false (logged) when the build has no such scene.
    static bool Switch(int buildIndex);
};
