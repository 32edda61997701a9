#pragma once
// GameScenes: the app's scenes by build index, and the registry through which each mode adds its own.
//   0 "Boot": the shell's start-up (shell/boot/), kept persistent managers, ending in the merge scene;
//   1 "Game": the merge-ball game (modes/merge/);
//   2 the drop-ball mode (modes/pegfall/), 3 the block-puzzle mode (modes/blocks/).
// A mode registers its scene (name, build index, builder) before the boot scene loads, and may give a boot
// part: what it places in the boot scene while that is built (its persistent holders, its part of the
// data hub), after the shell's data hub. A play scene that no mode registered is not in this build:
// SceneLoader refuses to switch to it. Registrations belong to the engine run they were made in; a
// registration of a build index already registered replaces it. Main thread only.
//
//     GameScenes::RegisterBoot();
//     GameScenes::Register({.scene = "Game", .buildIndex = GameScenes::kMergeBuildIndex,
//                           .build = &BuildGame, .boot = &PlaceMergeData});
#include <functional>
#include <string>
#include <string_view>

#include "engine/Scene.h"

namespace GameScenes {

inline constexpr int kBootBuildIndex = 0;
inline constexpr int kMergeBuildIndex = 1;
inline constexpr int kDropBallBuildIndex = 2;
inline constexpr int kBlockPuzzleBuildIndex = 3;
inline constexpr std::string_view kBootScene = "Boot";
// The merge scene, which the boot hands over to.
inline constexpr std::string_view kMergeScene = "Game";

struct Mode {
    std::string scene;
    int buildIndex = -1;
    std::function<void(engine::Scene)> build;
    // Runs while the boot scene is built (may be empty).
    std::function<void()> boot;
};

// The boot scene (build index 0).
void RegisterBoot();
// A mode's scene, and its boot part.
void Register(Mode mode);
// Whether this build has the scene of `buildIndex`.
bool IsInBuild(int buildIndex);
// The registered modes' boot parts, in build-index order (the boot scene's builder runs them).
void BuildBootParts();

}  // namespace GameScenes
