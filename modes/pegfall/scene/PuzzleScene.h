#pragma once
// PuzzleScene: builds the drop-ball puzzle scene's board content into the scene being built: the camera,
// the gameplay object with its piece manager, the level's board (LevelBoard_1 standing in, logged, for a
// board the catalogue lacks), the shooter with its first balls, and the level's pieces. It is the
// scene's build step: the scene registry calls Build with LevelToPlay(), and a null answer means the
// level cannot be played (the readers have logged why) and the game goes home.
//
// The level to play is the one set for this run (SetLevelToPlay: a level file named on the command
// line), else the campaign's selected level (CampaignModeDI::LevelSelectedToLoad), read through the
// level reader this installs into the campaign table. Main thread only.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/Ref.h"
#include "modes/pegfall/level/LevelData.h"

namespace Pegfall {

class PegfallGamePlay;

class PuzzleScene final {
public:
    PuzzleScene() = delete;
    static constexpr std::string_view kSceneName = "Pegfall";
    // The camera's margin around the board, in world units.
    static constexpr float kViewMargin = 0.4f;

    // Installs the level reader into the campaign table for this run.
    static void InstallLevelReader();
    // The level of a file on disk; null after one error line when it is missing or not a level.
    static std::shared_ptr<const LevelData> ReadLevelFile(const std::filesystem::path& file);
    // The level the next puzzle scene plays in this run (null: the campaign's selected level).
    static void SetLevelToPlay(std::shared_ptr<const LevelData> level);
    static std::shared_ptr<const LevelData> LevelToPlay();

    // The scene's content for `level`; none when there is no level or no board to play it on.
    static engine::Ref<PegfallGamePlay> Build(std::shared_ptr<const LevelData> level);
};

}  // namespace Pegfall
