/*
 * Adds an index lookup to the two-key tutorial table: category, then step index, to row. The
 * lookup is built on first use, logs duplicates and gaps while it is built, and is dropped when
 * the row list changes. The static index lookup goes through the main table.
 */
#include "ui/tutorial/TutorialTable.h"

#include <stdexcept>

#include "engine/Concat.h"
#include "engine/Log.h"

namespace Nimbo::TutorialSystem {

void TutorialTable::GetRowId(const TutorialRow& row, std::string& category, std::string& id) const {
    category = row.category;
    id = row.id;
}

const TutorialTable::DictIndex& TutorialTable::DictIndexToRowI() {
    if (dictIndexToRow_) return *dictIndexToRow_;
    DictIndex index;
    for (const RowRef& row : RowsI()) {
        if (!row) continue;
        auto& byIndex = index[row->category];
        // emplace keeps the row that came first; a later one with the same index is logged and
        // left out.
        if (!byIndex.emplace(row->index, row).second)
            engine::Log::Error(engine::Concat({"Duplicate tutorial index: ", row->category, " - ", row->id}));
    }
    for (const auto& [category, byIndex] : index) {
        std::int32_t expected = 0;
        for (const auto& [at, row] : byIndex) {
            if (at < 0) continue;
            // Relies on byIndex iterating in ascending order. Indexes 0, 1, 4 log 2 and 3 as
            // missing and leave expected at 5.
            for (; expected < at; ++expected) {
                engine::Log::Error(engine::Concat({"Tutorial category ", category, " has no step at index ",
                                                   std::to_string(expected), ": its steps after it never start"}));
            }
            expected = at + 1;
        }
    }
    dictIndexToRow_ = std::move(index);
    return *dictIndexToRow_;
}

void TutorialTable::UpdateAfterListRowChangeI() {
    SoTableTwoId::UpdateAfterListRowChangeI();
    // References returned earlier point into this cache, so callers must not keep them across a
    // row change.
    dictIndexToRow_.reset();
}

const TutorialTable::DictIndex& TutorialTable::DictIndexToRow() {
    if (const engine::Ref<TutorialTable> table = Main()) return table->DictIndexToRowI();
    static const DictIndex kNone;
    return kNone;
}

int TutorialTable::GetTutorialIndex(std::string_view category, std::optional<std::string_view> tutorialId) {
    if (!tutorialId) throw std::invalid_argument("Cannot get tutorial index of null");
    // An empty id gives -1, one below the first index 0, while an unknown id throws.
    if (tutorialId->empty()) return -1;
    const RowRef row = GetRowById(std::string(category), std::string(*tutorialId));
    if (!row) throw std::runtime_error(engine::Concat({"Row not found: ", category, " - ", *tutorialId}));
    return row->index;
}

TutorialTable::RowRef TutorialTable::GetRowByIndex(std::string_view category, int index) {
    const DictIndex& dict = DictIndexToRow();
    const auto byCategory = dict.find(category);
    if (byCategory == dict.end()) {
        engine::Log::Error(engine::Concat({"Row not found with category: ", category}));
        return {};
    }
    const auto row = byCategory->second.find(index);
    // A missing index gives an empty row without a log, unlike a missing category.
    return row == byCategory->second.end() ? RowRef{} : row->second;
}

}  // namespace Nimbo::TutorialSystem
