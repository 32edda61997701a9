/*
 * Loads the table of bot names and draws distinct names from it at random. Loading runs CheckRows,
 * which only reports bad rows; the draw does its own filtering, so it does not depend on that
 * report.
 */
#include "meta/league/BotNameTable.h"

#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace BotNameSystem {

engine::Ref<BotNameTable> BotNameTable::LoadMain() {
    engine::Ref<BotNameTable> table = SoTable::LoadMain();
    // The count is dropped on purpose: problems are logged, and the table is returned and used all
    // the same.
    if (table) (void)CheckRows(*table);
    return table;
}

std::vector<std::string> BotNameTable::GetRandomListLastName(int quantity) {
    const engine::Ref<BotNameTable> table = Main();
    if (!table) throw std::runtime_error(kNotEnoughNames);
    return GetRandomListLastNameI(*table, quantity);
}

std::vector<std::string> BotNameTable::GetRandomListLastNameI(const BotNameTable& table, int quantity) {
    if (quantity <= 0) return {};
    const RowList& rows = table.RowsI();
    const auto wanted = static_cast<size_t>(quantity);
    if (rows.size() < wanted) throw std::runtime_error(kNotEnoughNames);
    if (static_cast<float>(rows.size()) * 0.85f < static_cast<float>(quantity)) engine::Log::Error(kSlowDrawWarning);

    // Draw among the distinct names: a table that repeats names could otherwise never yield enough.
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // Keeps the first appearance of each name. Ten rows with four distinct names pass the row
    // count test for a quantity of 5, but fail the second test below.
    for (const RowRef& row : rows)
        if (!row->lastName.empty() && seen.insert(row->lastName).second) names.push_back(row->lastName);
    if (names.size() < wanted) throw std::runtime_error(kNotEnoughNames);

    // A partial shuffle: step i swaps a random entry from i onward into place i, so the settled
    // front is never drawn again. It takes exactly `wanted` draws, with no retries. From A, B, C,
    // picking index 2 first gives C, B, A, and the next pick is between B and A.
    for (size_t i = 0; i < wanted; ++i) {
        const auto pick = static_cast<size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(names.size())));
        std::swap(names[i], names[pick]);
    }
    names.resize(wanted);
    return names;
}

// Empty names are tested first and never enter `seen`, so several of them are each reported as
// empty, not as repeats.
int BotNameTable::CheckRows(const BotNameTable& table) {
    int problems = 0;
    std::unordered_set<std::string> seen;
    const RowList& rows = table.RowsI();
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& name = rows[i]->lastName;
        const std::string place = engine::Concat({"Table \"", kMainPath, "\": rows[", std::to_string(i), "]"});
        if (name.empty()) {
            engine::Log::Error(place + ": the name is empty and is never drawn");
            ++problems;
        } else if (!seen.insert(name).second) {
            engine::Log::Error(place + ": \"" + name + "\" is listed before; it counts once");
            ++problems;
        }
    }
    return problems;
}

}  // namespace BotNameSystem
