/*
 * Turns a statistics counter into its percentage through a per-run set of six threshold tables.
 * LoadData fills the set, each getter picks its own table from it, and PercentOf passes the rows
 * to Lookup for the search. The getters do not load anything themselves: with no table in place
 * they answer 0.
 */
#include "modes/blocks/model/Achievement.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/model/BlocksTables.h"

namespace BreakMode::Models {

namespace {

struct Tables {
    std::shared_ptr<AchievementRemoveNumber> _removeNumberConfig;
    std::shared_ptr<AchievementIceNumber> _iceNumberConfig;
    std::shared_ptr<AchievementDW> _dieToLifeConfig;
    std::shared_ptr<AchievementComboNumber> _comboNumberConfig;
    std::shared_ptr<AchievementSkillMoves> _skillMovesConfig;
    std::shared_ptr<AchievementStepScore> _stepScoreConfig;
};

Tables& State() {
    static Nimbo::PerRun<Tables> tables;
    return tables.Get();
}

template <class T>
void LoadOnce(std::shared_ptr<T>& table, std::string_view path) {
    // The pointer is assigned only after the parse returns, so a load that throws leaves it null
    // and a later LoadData tries that table again.
    if (table == nullptr) table = std::make_shared<T>(JsonParse<T>::GetDataFromPath(std::string(path)));
}

template <class T>
int PercentOf(const std::shared_ptr<T>& table, int value) {
    return table != nullptr ? Achievement::Lookup(table->data, value) : 0;
}

}  // namespace

bool Achievement::LoadData() {
    Tables& s = State();
    try {
        LoadOnce(s._removeNumberConfig, kRemoveNumberPath);
        LoadOnce(s._iceNumberConfig, kIceNumberPath);
        LoadOnce(s._dieToLifeConfig, kDWPath);
        LoadOnce(s._comboNumberConfig, kComboNumberPath);
        LoadOnce(s._stepScoreConfig, kStepScorePath);
        LoadOnce(s._skillMovesConfig, kSkillMovesPath);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Achievement: the tables do not load (") + e.what() + "); every figure is 0");
        return false;
    }
    return true;
}

int Achievement::Lookup(const std::vector<AchievementRow>& rows, int value) {
    // Searching from the highest threshold down makes the first match the right one. With
    // thresholds 10, 20, 30 and percents 5, 40, 80, a value of 25 fails at 30 and returns 40,
    // while 9 matches nothing. Of two rows with equal thresholds the later one wins.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (row->threshold <= value) return row->percent;
    return 0;
}

int Achievement::GetPercentByRemoveNumber(int removeNumber) { return PercentOf(State()._removeNumberConfig, removeNumber); }
int Achievement::GetPercentByIceNumber(int iceNumber) { return PercentOf(State()._iceNumberConfig, iceNumber); }
int Achievement::GetPercentByDW(int dwNumber) { return PercentOf(State()._dieToLifeConfig, dwNumber); }
int Achievement::GetPercentByComboNumber(int comboNumber) { return PercentOf(State()._comboNumberConfig, comboNumber); }
int Achievement::GetPercentByStepScore(int stepScore) { return PercentOf(State()._stepScoreConfig, stepScore); }
int Achievement::GetPercentBySkillMovesNumber(int skillMoves) { return PercentOf(State()._skillMovesConfig, skillMoves); }

// The pointer itself is returned by reference, so assigning to it swaps the table the getters use.
// A table set before LoadData is kept, and one reset to null is loaded afresh by the next call.
std::shared_ptr<AchievementRemoveNumber>& Achievement::RemoveNumberConfig() { return State()._removeNumberConfig; }
std::shared_ptr<AchievementIceNumber>& Achievement::IceNumberConfig() { return State()._iceNumberConfig; }
std::shared_ptr<AchievementDW>& Achievement::DieToLifeConfig() { return State()._dieToLifeConfig; }
std::shared_ptr<AchievementComboNumber>& Achievement::ComboNumberConfig() { return State()._comboNumberConfig; }
std::shared_ptr<AchievementStepScore>& Achievement::StepScoreConfig() { return State()._stepScoreConfig; }
std::shared_ptr<AchievementSkillMoves>& Achievement::SkillMovesConfig() { return State()._skillMovesConfig; }

}  // namespace BreakMode::Models
