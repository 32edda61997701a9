#pragma once
// SoTableTwoId: a table whose rows are indexed by two ids (see SoTable.h for Main, Rows and the import).
//
//     class BotTable : public SoTableTwoId<BotTable, BotRow, RankGroup, int> {
//     public:
//         std::string MainPath() const override { return "Database/Trophy League Bot"; }
//         void GetRowId(const BotRow& row, RankGroup& id1, int& id2) const override {
//             id1 = row.rankGroup;
//             id2 = row.botId;
//         }
//     };
//
// Lookups answer none for ids that are not in the index; the WithLog forms log the first missing level
// as the error "Id1 not exist: " + id1 or "Id2 not exist: " + id2. Nothing is thrown.
#include <optional>
#include <tuple>

#include "data/tables/TableId.h"
#include "data/tables/detail/SoTableIndexed.h"

namespace Nimbo::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, TableId TId1, TableId TId2>
class SoTableTwoId : public detail::SoTableIndexed<TTable, TRow, TId1, TId2> {
    using Base = detail::SoTableIndexed<TTable, TRow, TId1, TId2>;

public:
    using typename Base::DictRowType;
    using typename Base::RowList;
    using typename Base::RowRef;
    using DictRowById2 = typename DictRowType::mapped_type;  // id2 → row

    static RowRef GetRowById(const TId1& id1, const TId2& id2) {
        return Base::template OnMain<RowRef>([&](TTable& t) { return t.GetRowByIdI(id1, id2); });
    }
    static RowRef GetRowByIdWithLog(const TId1& id1, const TId2& id2) {
        return Base::template OnMain<RowRef>([&](TTable& t) { return t.GetRowByIdWithLogI(id1, id2); });
    }
    static const DictRowById2* GetDictRowById(const TId1& id1) {
        return Base::template OnMain<const DictRowById2*>([&](TTable& t) { return t.GetDictRowByIdI(id1); });
    }
    static const DictRowById2* GetDictRowByIdWithLog(const TId1& id1) {
        return Base::template OnMain<const DictRowById2*>(
            [&](TTable& t) { return t.GetDictRowByIdWithLogI(id1); });
    }
    // A new list of the rows under `id1`, in table order; nothing when `id1` is not in the table.
    static std::optional<RowList> GetListRowById(const TId1& id1) {
        return Base::template OnMain<std::optional<RowList>>(
            [&](TTable& t) { return t.GetListRowByIdI(id1); });
    }
    static std::optional<RowList> GetListRowByIdWithLog(const TId1& id1) {
        return Base::template OnMain<std::optional<RowList>>(
            [&](TTable& t) { return t.GetListRowByIdWithLogI(id1); });
    }

    RowRef GetRowByIdI(const TId1& id1, const TId2& id2) {
        return detail::RowOrNone(this->FindI(false, id1, id2));
    }
    RowRef GetRowByIdWithLogI(const TId1& id1, const TId2& id2) {
        return detail::RowOrNone(this->FindI(true, id1, id2));
    }
    const DictRowById2* GetDictRowByIdI(const TId1& id1) { return this->FindI(false, id1); }
    const DictRowById2* GetDictRowByIdWithLogI(const TId1& id1) { return this->FindI(true, id1); }
    std::optional<RowList> GetListRowByIdI(const TId1& id1) { return this->ListRowsI(false, id1); }
    std::optional<RowList> GetListRowByIdWithLogI(const TId1& id1) { return this->ListRowsI(true, id1); }

    virtual void GetRowId(const TRow& row, TId1& id1, TId2& id2) const = 0;

protected:
    SoTableTwoId() = default;
    SoTableTwoId(const SoTableTwoId&) = default;

private:
    std::tuple<TId1, TId2> RowIdsOf(const TRow& row) const final {
        std::tuple<TId1, TId2> ids;
        GetRowId(row, std::get<0>(ids), std::get<1>(ids));
        return ids;
    }
};

}  // namespace Nimbo::DataTableSystem::SoTableSystem
