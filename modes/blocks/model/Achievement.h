#pragma once
// Achievement: the percentage figures of the game-over statistics boards. Six threshold tables, one per
// kind of feat, each a list of rows {id, threshold, percent} in ascending threshold order; a counter's
// figure is the percent of the last row whose threshold is at most the counter, 0 when no row qualifies or
// the table has no rows. The tables are loaded once a run (LoadData) through the mode's table loader
// (JsonParse, BlocksTables.h), which gives each a table without rows: every figure is 0 until a build
// ships rows. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

namespace BreakMode::Models {

// The rows of one table, as the loader keeps them (the threshold is named after the table's property).
struct AchievementRow {
    int id = 0;
    int threshold = 0;
    int percent = 0;
};

template <class Tag>
struct AchievementTable {
    std::vector<AchievementRow> data;
};

struct RemoveNumberTag {};
struct IceNumberTag {};
struct DWTag {};
struct ComboNumberTag {};
struct StepScoreTag {};
struct SkillMovesTag {};

using AchievementRemoveNumber = AchievementTable<RemoveNumberTag>;  // remove_num: rows cleared
using AchievementIceNumber = AchievementTable<IceNumberTag>;        // ice_num: ice layers broken
using AchievementDW = AchievementTable<DWTag>;                      // dw_num: nothing looks it up
using AchievementComboNumber = AchievementTable<ComboNumberTag>;    // combo_num
using AchievementStepScore = AchievementTable<StepScoreTag>;        // step_score_num: longest clearing run
using AchievementSkillMoves = AchievementTable<SkillMovesTag>;      // skill_num: skilful moves

class Achievement {
public:
    Achievement() = delete;

    static constexpr std::string_view kRemoveNumberPath = "data_achievement_removeNumber";
    static constexpr std::string_view kIceNumberPath = "data_achievement_iceNumber";
    static constexpr std::string_view kDWPath = "data_achievement_dw";
    static constexpr std::string_view kComboNumberPath = "data_achievement_comboNumber";
    static constexpr std::string_view kStepScorePath = "data_achievement_stepScore";
    static constexpr std::string_view kSkillMovesPath = "data_achievement_skillMoves";

    // Loads each table not loaded yet (remove number, ice number, dw, combo number, step score, skill moves);
    // tables already loaded stay for the run. True once done, false (logged) when a load failed.
    static bool LoadData();

    static int GetPercentByRemoveNumber(int removeNumber);
    static int GetPercentByIceNumber(int iceNumber);
    static int GetPercentByDW(int dwNumber);
    static int GetPercentByComboNumber(int comboNumber);
    static int GetPercentByStepScore(int stepScore);
    static int GetPercentBySkillMovesNumber(int skillMoves);

    // The lookup over `rows` (ascending thresholds).
    static int Lookup(const std::vector<AchievementRow>& rows, int value);

    // The run's tables (null until loaded); a test or a build with rows sets them.
    static std::shared_ptr<AchievementRemoveNumber>& RemoveNumberConfig();
    static std::shared_ptr<AchievementIceNumber>& IceNumberConfig();
    static std::shared_ptr<AchievementDW>& DieToLifeConfig();
    static std::shared_ptr<AchievementComboNumber>& ComboNumberConfig();
    static std::shared_ptr<AchievementStepScore>& StepScoreConfig();
    static std::shared_ptr<AchievementSkillMoves>& SkillMovesConfig();
};

}  // namespace BreakMode::Models
