/*
 * Finds a level's parsed record and the campaign's length, working each out on demand and holding
 * on to it for the current run. A level number leads to its row, the row to a text asset, and the
 * installed reader turns that text into the record the row keeps. Reader and length share one
 * per-run state, so a reader must be installed in each run before level data can be had.
 */
#include "meta/campaign/CampaignLevelTable.h"

#include <optional>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "framework/common/RunScope.h"

namespace CampaignModeSystem {
namespace {

struct RunState {
    LevelDataReader reader;
    std::optional<int> maxLevel;
};

RunState& Run() {
    static Nimbo::PerRun<RunState> state;
    return state.Get();
}

}  // namespace

std::shared_ptr<const Pegfall::LevelData> CampaignLevelRow::LevelData() {
    const uint32_t run = Nimbo::CurrentRun();
    // A match also covers a null outcome, so a missing or refused file costs one load and one log
    // per run, not one per call.
    if (levelDataReadRun == run) return levelDataCached;
    const LevelDataReader& reader = CampaignLevelTable::GetLevelDataReader();
    if (!reader) {
        engine::Log::Error(engine::Concat(
            {"CampaignLevelTable: no level reader is installed; level ", std::to_string(level), " has no data"}));
        return nullptr;
    }
    // Marked before loading, so the failures below count as settled, while the missing-reader exit
    // above leaves the row open for another try. Clearing the record drops one left by an earlier
    // run.
    levelDataReadRun = run;
    levelDataCached = nullptr;
    const std::string path = engine::Concat({kLevelDataFolder, linkData});
    const engine::Ref<engine::TextAsset> text = engine::Resources::LoadText(path);
    if (text == nullptr) {
        engine::Log::Error(engine::Concat(
            {"CampaignLevelTable: level ", std::to_string(level), " has no level file at ", path}));
        return nullptr;
    }
    levelDataCached = reader(text->Text());
    if (levelDataCached == nullptr)
        engine::Log::Error(engine::Concat(
            {"CampaignLevelTable: the level file ", path, " of level ", std::to_string(level), " is not a level"}));
    return levelDataCached;
}

int CampaignLevelTable::MaxLevel() {
    std::optional<int>& maxLevel = Run().maxLevel;
    if (maxLevel) return *maxLevel;
    const RowList& rows = Rows();
    if (rows.empty()) {
        // Not kept: a table that could not be loaded now may load at a later read.
        engine::Log::Error("CampaignLevelTable: the campaign has no level; MaxLevel reads 0");
        return 0;
    }
    // Takes the last row without searching for the highest: rows ending in level 40 give 40,
    // whatever their count.
    maxLevel = rows.back()->level;
    return *maxLevel;
}

bool CampaignLevelTable::HasLevel(int level) {
    return GetRowById(level) != nullptr;
}

std::shared_ptr<const Pegfall::LevelData> CampaignLevelTable::GetLevelData(int level) {
    const RowRef row = GetRowByIdWithLog(level);
    return row != nullptr ? row->LevelData() : nullptr;
}

// Rows already settled in this run keep their record or their null; a new reader serves only rows
// not yet read.
void CampaignLevelTable::SetLevelDataReader(LevelDataReader reader) {
    Run().reader = std::move(reader);
}

const LevelDataReader& CampaignLevelTable::GetLevelDataReader() {
    return Run().reader;
}

}  // namespace CampaignModeSystem
