#pragma once
// MergeScenes: the merge game's scene, built by code from the designer data under resources/:
//   1 "Game": the merge board (camera, box, danger line, spawner with its 11 ball templates, input,
//     effects) with the HUD it reports to;
// and its boot part (shell/scenes/GameScenes.h): the mode's persistent data holder (MergeData), configured
// from the board data and the ball sprites, whose board snapshot the shell's data hub loads and saves.
// Main thread only.
#include <string_view>

#include "engine/Ref.h"
#include "shell/scenes/GameScenes.h"

class BallItem;

namespace MergeScenes {

inline constexpr std::string_view kGameScene = GameScenes::kMergeScene;
inline constexpr int kGameBuildIndex = GameScenes::kMergeBuildIndex;

// Registers the merge scene and its boot part with the shell (again after an engine reset).
void Register();

// The ball template of `level` (0..10), built from the board data and the ball sprites on first use in
// an engine run and kept for the run, so pooled balls survive scene loads; none without board data.
engine::Ref<BallItem> BallTemplate(int level);

}  // namespace MergeScenes
