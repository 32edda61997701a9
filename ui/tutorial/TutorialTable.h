#pragma once
// TutorialTable: the read-only table "Database/tutorial" that orders the steps of each tutorial category.
// Rows are keyed by (category, id); a second index maps category -> (index -> row), built at its first
// use from the rows in table order and kept while the table asset lives.
//
// Table errors are logged when that index is built and leave the rest usable:
//   - a second row with an index its category already has stays out of the index:
//     "Duplicate tutorial index: <category> - <id>" (the first row keeps the place);
//   - a category whose indexes skip a number: "Tutorial category <category> has no step at index <i>:
//     its steps after it never start" (index-ordered steps wait for the step before them).
// A table that cannot be loaded is logged by the table loader ("Load main table failed!"); every
// category then reads as undeclared. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableTwoId.h"

namespace Nimbo::TutorialSystem {

struct TutorialRow {
    std::string category = "default";
    std::string id;
    // The step's place within its category, from 0.
    std::int32_t index = 0;
    // Carried by the table; nothing reads it.
    bool allowSkip = false;
};
NIMBO_RECORD(TutorialRow, category, id, index, allowSkip);

class TutorialTable final
    : public DataTableSystem::SoTableSystem::SoTableTwoId<TutorialTable, TutorialRow, std::string, std::string> {
public:
    using DictIndex = std::map<std::string, std::map<std::int32_t, RowRef>, std::less<>>;

    static constexpr std::string_view kMainPath = "Database/tutorial";
    std::string MainPath() const override { return std::string(kMainPath); }
    void GetRowId(const TutorialRow& row, std::string& category, std::string& id) const override;

    // The row's index; -1 for an empty id. Throws std::invalid_argument "Cannot get tutorial index of null"
    // for no id, and std::runtime_error "Row not found: <category> - <id>" for an id without a row.
    static int GetTutorialIndex(std::string_view category, std::optional<std::string_view> tutorialId);
    // The category's row at `index`, or none; a category the table does not declare logs
    // "Row not found with category: <category>".
    static RowRef GetRowByIndex(std::string_view category, int index);
    // The second index of the held table (empty when no table loads).
    static const DictIndex& DictIndexToRow();

    const DictIndex& DictIndexToRowI();
    void UpdateAfterListRowChangeI() override;

private:
    std::optional<DictIndex> dictIndexToRow_;
};

}  // namespace Nimbo::TutorialSystem
