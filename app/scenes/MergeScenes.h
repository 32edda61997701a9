#pragma once
// MergeScenes: the app's scenes, built by code from the designer data under resources/:
//   0 "Boot": the persistent managers and the start-up timeline that ends in "Game" (app/boot/);
//   1 "Game": the merge board (camera, box, danger line, spawner with its 11 ball templates, input,
//     effects) with the HUD it reports to.
// Main thread only.
#include <string_view>

#include "engine/Ref.h"

class BallItem;

namespace MergeScenes {

inline constexpr std::string_view kBootScene = "Boot";
inline constexpr std::string_view kGameScene = "Game";
inline constexpr int kBootBuildIndex = 0;
inline constexpr int kGameBuildIndex = 1;

// Registers both scenes (again after an engine reset).
void Register();

// The ball template of `level` (0..10), built from the board data and the ball sprites on first use in
// an engine run and kept for the run, so pooled balls survive scene loads; none without board data.
engine::Ref<BallItem> BallTemplate(int level);

}  // namespace MergeScenes
