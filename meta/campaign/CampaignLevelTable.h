#pragma once
// CampaignLevelTable: the drop-ball campaign's list of levels, resource "Database/Campaign Level" (rows:
// CampaignLevelRow, keyed by their level). The rows are expected to hold every level from 1 up to the
// last row's, in order; the last row's level is the campaign's length (MaxLevel).
//
// A row's level file is the text asset "Database/Campaign Level/Level Data/" + linkData. It is read and
// parsed once per run, on the first LevelData() of that row, through the level reader the drop-ball mode
// installs (SetLevelDataReader); the record is kept in the row, so replays of a level reuse it. A file
// that is missing or that the reader refuses is logged once and that row has no level data for the rest
// of the run. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableOneId.h"

namespace Pegfall {
class LevelData;  // the parsed level record of the drop-ball mode
}  // namespace Pegfall

namespace CampaignModeSystem {

// Parses one level file; null (after its own log) when the text is not a level.
using LevelDataReader = std::function<std::shared_ptr<const Pegfall::LevelData>(std::string_view text)>;

struct CampaignLevelRow {
    static constexpr std::string_view kLevelDataFolder = "Database/Campaign Level/Level Data/";

    int level = 0;
    std::string linkData;  // the level file's name inside kLevelDataFolder

    // The parsed level, read once per run; null when the file is missing, the reader refused it, or no
    // reader is installed yet (then it is tried again at the next read). The record is shared and must
    // not be changed.
    std::shared_ptr<const Pegfall::LevelData> LevelData();

    // Run-time cache, filled by no data.
    std::shared_ptr<const Pegfall::LevelData> levelDataCached;
    uint32_t levelDataReadRun = 0;  // the run whose read settled levelDataCached; 0: not read
};
NIMBO_RECORD(CampaignLevelRow, level, linkData);

class CampaignLevelTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<CampaignLevelTable, CampaignLevelRow, int> {
public:
    static constexpr std::string_view kMainPath = "Database/Campaign Level";

    std::string MainPath() const override { return std::string(kMainPath); }
    int GetRowId(const CampaignLevelRow& row) const override { return row.level; }

    // The last row's level, read once per run. A table without rows logs an error and reads 0.
    static int MaxLevel();
    // Whether a row of that level exists (no log).
    static bool HasLevel(int level);
    // The row of `level` (a miss logs "Cannot find row with id: <level>"), then its LevelData.
    static std::shared_ptr<const Pegfall::LevelData> GetLevelData(int level);

    // The run's level reader (the drop-ball mode installs it; null removes it).
    static void SetLevelDataReader(LevelDataReader reader);
    static const LevelDataReader& GetLevelDataReader();
};

}  // namespace CampaignModeSystem
