#pragma once
// PegfallScene: the drop-ball puzzle scene in the app (build index 2, "Pegfall"), registered with the
// shell. Its builder lays out the play screen ("UI/Layouts/Pegfall/Play Screen": the level number, the
// pause button, the moves, the goals, the board area), its popup router and popups, the scrolling
// background, the level's board (PuzzleScene::Build) and the scene's controller (PegfallModeManager), for
// the level PuzzleScene::LevelToPlay() names. A level that cannot be played (no row, a file the reader
// refused: the reader has logged why) is not played: the game goes home to the merge scene's mode tab.
//
//     PegfallScene::Register();                  // before the boot scene loads (the host does)
//     PegfallScene::PlayLevelFile("my.json");    // `game --level FILE`: the scene opens with that level
//                                                // once the boot hands over; false when it is refused
// Main thread only.
#include <filesystem>
#include <string_view>

#include "engine/Scene.h"

namespace Pegfall::PegfallScene {

inline constexpr std::string_view kPlayScreenLayout = "UI/Layouts/Pegfall/Play Screen";
inline constexpr std::string_view kBackgroundSprite = "Pegfall/Background";

// The scene and its boot part (the level reader installed into the campaign table).
void Register();
// The builder the registration names.
void Build(engine::Scene scene);
// The level of `file` is played by the next puzzle scene of the run, which opens when the merge scene
// first loads; false (the reader's one line logged) when the file is not a level: the game stays home.
bool PlayLevelFile(const std::filesystem::path& file);

}  // namespace Pegfall::PegfallScene
