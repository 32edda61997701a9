/*
 * Words the log messages of the table id index: errors for a missed lookup and a repeated id
 * tuple, and a warning for a row that is none. These functions only log; the index templates
 * themselves skip the row or return nullptr.
 */
#include "data/tables/detail/SoTableIndexed.h"

#include "engine/Concat.h"
#include "engine/Log.h"

namespace Nimbo::DataTableSystem::SoTableSystem::detail {

void LogMissingId(int level, const std::string& id) {
    // FindBelow counts levels from the outermost id, so a miss on 7 at level 2 reads "Id2 not
    // exist: 7".
    engine::Log::Error(engine::Concat({"Id", std::to_string(level), " not exist: ", id}));
}

void LogDuplicateRow(const std::string& tablePath, std::size_t rowIndex, const std::string& ids) {
    engine::Log::Error(engine::Concat({"Table \"", tablePath, "\": the row at index ",
                                       std::to_string(rowIndex), " repeats the id ", ids,
                                       " of an earlier row and is left out of the index; the first row "
                                       "keeps the id"}));
}

void LogNoneRow(const std::string& tablePath, std::size_t rowIndex) {
    engine::Log::Warning(
        engine::Concat({"Table \"", tablePath, "\": the row at index ", std::to_string(rowIndex),
                        " is none (empty or destroyed) and is left out of the index"}));
}

}  // namespace Nimbo::DataTableSystem::SoTableSystem::detail
