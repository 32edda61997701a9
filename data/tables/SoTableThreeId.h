#pragma once
// SoTableThreeId: a table whose rows are indexed by three ids (see SoTable.h for Main, Rows and the
// import; SoTableTwoId.h shows a declaration). GetRowId fills the three ids of a row.
//
// Lookups answer none for ids that are not in the index; the WithLog forms log the first missing level
// as the error "Id1 not exist: ", "Id2 not exist: " or "Id3 not exist: " + that id. The list lookups
// have no log form.
#include <optional>
#include <tuple>

#include "data/tables/TableId.h"
#include "data/tables/detail/SoTableIndexed.h"

namespace Nimbo::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, TableId TId1, TableId TId2, TableId TId3>
class SoTableThreeId : public detail::SoTableIndexed<TTable, TRow, TId1, TId2, TId3> {
    using Base = detail::SoTableIndexed<TTable, TRow, TId1, TId2, TId3>;

public:
    using typename Base::DictRowType;
    using typename Base::RowList;
    using typename Base::RowRef;
    using DictRowById2 = typename DictRowType::mapped_type;   // id2 → id3 → row
    using DictRowById3 = typename DictRowById2::mapped_type;  // id3 → row

    static RowRef GetRowById(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::template OnMain<RowRef>([&](TTable& t) { return t.GetRowByIdI(id1, id2, id3); });
    }
    static RowRef GetRowByIdWithLog(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::template OnMain<RowRef>([&](TTable& t) { return t.GetRowByIdWithLogI(id1, id2, id3); });
    }
    static const DictRowById2* GetDictRowById(const TId1& id1) {
        return Base::template OnMain<const DictRowById2*>([&](TTable& t) { return t.GetDictRowByIdI(id1); });
    }
    static const DictRowById2* GetDictRowByIdWithLog(const TId1& id1) {
        return Base::template OnMain<const DictRowById2*>(
            [&](TTable& t) { return t.GetDictRowByIdWithLogI(id1); });
    }
    static const DictRowById3* GetDictRowById(const TId1& id1, const TId2& id2) {
        return Base::template OnMain<const DictRowById3*>(
            [&](TTable& t) { return t.GetDictRowByIdI(id1, id2); });
    }
    static const DictRowById3* GetDictRowByIdWithLog(const TId1& id1, const TId2& id2) {
        return Base::template OnMain<const DictRowById3*>(
            [&](TTable& t) { return t.GetDictRowByIdWithLogI(id1, id2); });
    }
    // A new list of all rows under the ids (outer maps first, each in table order); nothing when the ids
    // are not in the table.
    static std::optional<RowList> GetListRowById(const TId1& id1) {
        return Base::template OnMain<std::optional<RowList>>(
            [&](TTable& t) { return t.GetListRowByIdI(id1); });
    }
    static std::optional<RowList> GetListRowById(const TId1& id1, const TId2& id2) {
        return Base::template OnMain<std::optional<RowList>>(
            [&](TTable& t) { return t.GetListRowByIdI(id1, id2); });
    }

    RowRef GetRowByIdI(const TId1& id1, const TId2& id2, const TId3& id3) {
        return detail::RowOrNone(this->FindI(false, id1, id2, id3));
    }
    RowRef GetRowByIdWithLogI(const TId1& id1, const TId2& id2, const TId3& id3) {
        return detail::RowOrNone(this->FindI(true, id1, id2, id3));
    }
    const DictRowById2* GetDictRowByIdI(const TId1& id1) { return this->FindI(false, id1); }
    const DictRowById2* GetDictRowByIdWithLogI(const TId1& id1) { return this->FindI(true, id1); }
    const DictRowById3* GetDictRowByIdI(const TId1& id1, const TId2& id2) {
        return this->FindI(false, id1, id2);
    }
    const DictRowById3* GetDictRowByIdWithLogI(const TId1& id1, const TId2& id2) {
        return this->FindI(true, id1, id2);
    }
    std::optional<RowList> GetListRowByIdI(const TId1& id1) { return this->ListRowsI(false, id1); }
    std::optional<RowList> GetListRowByIdI(const TId1& id1, const TId2& id2) {
        return this->ListRowsI(false, id1, id2);
    }

    virtual void GetRowId(const TRow& row, TId1& id1, TId2& id2, TId3& id3) const = 0;

protected:
    SoTableThreeId() = default;
    SoTableThreeId(const SoTableThreeId&) = default;

private:
    std::tuple<TId1, TId2, TId3> RowIdsOf(const TRow& row) const final {
        std::tuple<TId1, TId2, TId3> ids;
        GetRowId(row, std::get<0>(ids), std::get<1>(ids), std::get<2>(ids));
        return ids;
    }
};

}  // namespace Nimbo::DataTableSystem::SoTableSystem
