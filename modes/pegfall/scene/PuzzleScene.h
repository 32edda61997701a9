#pragma once
// PuzzleScene: builds the drop-ball puzzle scene's board content into the scene being built: the camera
// with its fit, the gameplay object with its piece manager and the shooter, and the level loaded into it
// (the state "load_level": the level's board, LevelBoard_1 standing in, logged, for a board the catalogue
// lacks; the shooter on it with its first balls; the goals, the pieces, the moves). The play screen's
// parts (goals, moves, board area) are given when the scene has one (PegfallScene.h). A null answer
// means the level cannot be played (the readers have logged why) and the game goes home.
//
// The level to play is the one set for this run (SetLevelToPlay: a level file named on the command
// line), else the campaign's selected level (CampaignModeDI::LevelSelectedToLoad), read through the
// level reader this installs into the campaign table. Main thread only.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "modes/pegfall/level/LevelData.h"

namespace Pegfall {

class GoalCollectEffect;
class GoalManager;
class MovesDisplayer;
class PegfallGamePlay;

class PuzzleScene final {
public:
    PuzzleScene() = delete;
    static constexpr std::string_view kSceneName = "Pegfall";

    // Installs the level reader into the campaign table for this run.
    static void InstallLevelReader();
    // The level of a file on disk; null after one error line when it is missing or not a level.
    static std::shared_ptr<const LevelData> ReadLevelFile(const std::filesystem::path& file);
    // The level the next puzzle scene plays in this run (null: the campaign's selected level).
    static void SetLevelToPlay(std::shared_ptr<const LevelData> level);
    static std::shared_ptr<const LevelData> LevelToPlay();

    // Whether the level to play was set for the run (a file), not taken from the campaign.
    static bool IsPlayingFileLevel();

    // The play screen's parts the gameplay shows the level on; each may be none.
    struct Screen {
        engine::Ref<GoalManager> goals;
        engine::Ref<GoalCollectEffect> collectEffect;
        engine::Ref<MovesDisplayer> moves;
        engine::Ref<engine::RectTransform> boardArea;
    };
    // The scene's content for `level`; none when there is no level or no board to play it on.
    static engine::Ref<PegfallGamePlay> Build(std::shared_ptr<const LevelData> level, const Screen& screen = {});
};

}  // namespace Pegfall
