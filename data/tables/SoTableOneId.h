#pragma once
// SoTableOneId: a table whose rows are indexed by one id (see SoTable.h for Main, Rows and the import).
//
//     class CampaignLevelTable : public SoTableOneId<CampaignLevelTable, CampaignLevelRow, int> {
//     public:
//         std::string MainPath() const override { return "Database/Campaign Level"; }
//         int GetRowId(const CampaignLevelRow& row) const override { return row.level; }
//     };
//     if (auto row = CampaignLevelTable::GetRowByIdWithLog(3)) load(row->linkData);
//
// Lookups return a RowRef that is none for a missing id; only the WithLog forms log the miss, as the
// error "Cannot find row with id: " + the id. Nothing is thrown.
#include <string>
#include <tuple>

#include "data/tables/TableId.h"
#include "data/tables/detail/SoTableIndexed.h"
#include "engine/Concat.h"
#include "engine/Log.h"

namespace Nimbo::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, TableId TId>
class SoTableOneId : public detail::SoTableIndexed<TTable, TRow, TId> {
    using Base = detail::SoTableIndexed<TTable, TRow, TId>;

public:
    using typename Base::DictRowType;
    using typename Base::RowRef;

    static RowRef GetRowById(const TId& id) {
        return Base::template OnMain<RowRef>([&](TTable& table) { return table.GetRowByIdI(id); });
    }
    static RowRef GetRowByIdWithLog(const TId& id) {
        return Base::template OnMain<RowRef>([&](TTable& table) { return table.GetRowByIdWithLogI(id); });
    }

    RowRef GetRowByIdI(const TId& id) { return detail::RowOrNone(this->FindI(false, id)); }
    RowRef GetRowByIdWithLogI(const TId& id) {
        const RowRef* row = this->FindI(false, id);
        if (row == nullptr) {
            engine::Log::Error(engine::Concat({"Cannot find row with id: ", FormatId(id)}));
            return RowRef{};
        }
        return *row;
    }

    virtual TId GetRowId(const TRow& row) const = 0;

protected:
    SoTableOneId() = default;
    SoTableOneId(const SoTableOneId&) = default;

private:
    std::tuple<TId> RowIdsOf(const TRow& row) const final { return std::tuple<TId>(GetRowId(row)); }
};

}  // namespace Nimbo::DataTableSystem::SoTableSystem
