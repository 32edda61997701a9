#pragma once
// Internal: the id index shared by SoTableOneId … SoTableFourId.
//
// The index is nested maps, one level per id, each keeping its keys in the order of their first
// appearance in the row list and the rows under a key in row-list order. It is built on the first lookup
// of an asset (a newly loaded or copied asset starts without one) and rebuilt by
// UpdateAfterListRowChangeI. A row whose full id tuple repeats an earlier row's is left out of the index
// with an error naming the table, the row and the ids; the first row keeps the ids. Rows that are none
// (a null entry or a destroyed row asset) are left out with a warning.
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/tables/SoTable.h"
#include "data/tables/TableId.h"
#include "runtime/OrderedDictionary.h"

namespace Nimbo::DataTableSystem::SoTableSystem::detail {

template <class Leaf, class... Ids>
struct NestedMap;
template <class Leaf, class Id>
struct NestedMap<Leaf, Id> {
    using Type = runtime::OrderedDictionary<Id, Leaf>;
};
template <class Leaf, class Id, class Next, class... Rest>
struct NestedMap<Leaf, Id, Next, Rest...> {
    using Type = runtime::OrderedDictionary<Id, typename NestedMap<Leaf, Next, Rest...>::Type>;
};

// The value type `Levels` map levels below `Map`.
template <class Map, std::size_t Levels>
struct Below {
    using Type = typename Below<typename Map::mapped_type, Levels - 1>::Type;
};
template <class Map>
struct Below<Map, 0> {
    using Type = Map;
};

// Logs "Id<level> not exist: <id>".
void LogMissingId(int level, const std::string& id);
// Logs the repeated id tuple of row `rowIndex` of the table at `tablePath`.
void LogDuplicateRow(const std::string& tablePath, std::size_t rowIndex, const std::string& ids);
// Logs that row `rowIndex` is none and stays out of the index.
void LogNoneRow(const std::string& tablePath, std::size_t rowIndex);

// Adds `row` under the id path; false (nothing added) when the path already holds a row.
template <class Map, class RowRef, class Id, class... Rest>
bool InsertRow(Map& map, const RowRef& row, const Id& id, const Rest&... rest) {
    if constexpr (sizeof...(Rest) == 0) {
        return map.TryAdd(id, row);
    } else {
        return InsertRow(map[id], row, rest...);
    }
}

// The value below the given ids, or nullptr (logging the first missing level when `log` is set).
template <class Map, class Id, class... Rest>
auto FindBelow(const Map& map, bool log, int level, const Id& id, const Rest&... rest) -> const
    typename Below<Map, 1 + sizeof...(Rest)>::Type* {
    const auto* found = map.Find(id);
    if (found == nullptr) {
        if (log) LogMissingId(level, FormatId(id));
        return nullptr;
    }
    if constexpr (sizeof...(Rest) == 0) {
        return found;
    } else {
        return FindBelow(*found, log, level + 1, rest...);
    }
}

template <class RowRef>
RowRef RowOrNone(const RowRef* found) {
    return found != nullptr ? *found : RowRef{};
}

// Appends every row below `value`, outer maps first, each in key order.
template <class Value, class RowRef>
void AppendRows(const Value& value, std::vector<RowRef>& out) {
    if constexpr (std::is_same_v<Value, RowRef>) {
        out.push_back(value);
    } else {
        for (const auto& entry : value) AppendRows(entry.second, out);
    }
}

template <class TTable, class TRow, TableId... TIds>
class SoTableIndexed : public SoTable<TTable, TRow> {
    using Base = SoTable<TTable, TRow>;

public:
    using typename Base::RowList;
    using typename Base::RowRef;
    using DictRowType = typename NestedMap<RowRef, TIds...>::Type;

    // The held asset's whole index (an empty one when no table loads).
    static const DictRowType& DictRow() {
        if (const engine::Ref<TTable> table = Base::Main()) return table->DictRowI();
        static const DictRowType kNone;
        return kNone;
    }
    const DictRowType& DictRowI() {
        if (!dictRow_) GenerateDictRowFromListRow();
        return *dictRow_;
    }
    void UpdateAfterListRowChangeI() override { GenerateDictRowFromListRow(); }

protected:
    SoTableIndexed() = default;
    // A copy starts without an index.
    SoTableIndexed(const SoTableIndexed& other) : Base(other) {}

    // The row's ids, from the concrete base's GetRowId.
    virtual std::tuple<TIds...> RowIdsOf(const TRow& row) const = 0;

    void GenerateDictRowFromListRow() {
        if (dictRow_) {
            dictRow_->Clear();
        } else {
            dictRow_.emplace();
        }
        const RowList& rows = this->RowsI();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TRow* row = RowTraits<TRow>::Get(rows[i]);
            if (row == nullptr) {
                LogNoneRow(this->MainPath(), i);
                continue;
            }
            const std::tuple<TIds...> ids = RowIdsOf(*row);
            const bool added =
                std::apply([&](const TIds&... id) { return InsertRow(*dictRow_, rows[i], id...); }, ids);
            if (!added) LogDuplicateRow(this->MainPath(), i, IdsText(ids));
        }
    }

    // The value below the given ids in this table's index, or nullptr.
    template <class... Given>
    auto FindI(bool log, const Given&... ids) {
        return FindBelow(DictRowI(), log, 1, ids...);
    }
    // A new list of every row below the given ids, or nothing when they are not in the index.
    template <class... Given>
    std::optional<RowList> ListRowsI(bool log, const Given&... ids) {
        const auto* found = FindI(log, ids...);
        if (found == nullptr) return std::nullopt;
        RowList rows;
        AppendRows(*found, rows);
        return rows;
    }

    // `lookup(table)` on the held asset, or `R{}` when no table loads.
    template <class R, class F>
    static R OnMain(F&& lookup) {
        if (const engine::Ref<TTable> table = Base::Main()) return lookup(*table);
        return R{};
    }

private:
    static std::string IdsText(const std::tuple<TIds...>& ids) {
        std::string text;
        std::size_t count = 0;
        std::apply(
            [&](const TIds&... id) { ((text += (count++ == 0 ? "" : ", "), text += FormatId(id)), ...); },
            ids);
        return sizeof...(TIds) == 1 ? text : "(" + text + ")";
    }

    std::optional<DictRowType> dictRow_;
};

}  // namespace Nimbo::DataTableSystem::SoTableSystem::detail
