#pragma once
// SoTableFourId: a table whose rows are indexed by four ids (see SoTable.h for Main, Rows and the
// import; SoTableTwoId.h shows a declaration). GetRowId fills the four ids of a row.
//
// There is no lookup of one row by all four ids: take the map below three ids and look the fourth id up
// in it. The map lookups answer none for ids that are not in the index, and their WithLog forms log the
// first missing level as the error "Id1 not exist: ", "Id2 not exist: " or "Id3 not exist: " + that id.
// The list lookups answer an empty list (not none) for ids that are not in the table.
#include <tuple>

#include "data/tables/TableId.h"
#include "data/tables/detail/SoTableIndexed.h"

namespace Nimbo::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, TableId TId1, TableId TId2, TableId TId3, TableId TId4>
class SoTableFourId : public detail::SoTableIndexed<TTable, TRow, TId1, TId2, TId3, TId4> {
    using Base = detail::SoTableIndexed<TTable, TRow, TId1, TId2, TId3, TId4>;

public:
    using typename Base::DictRowType;
    using typename Base::RowList;
    using typename Base::RowRef;
    using DictRowById2 = typename DictRowType::mapped_type;   // id2 → id3 → id4 → row
    using DictRowById3 = typename DictRowById2::mapped_type;  // id3 → id4 → row
    using DictRowById4 = typename DictRowById3::mapped_type;  // id4 → row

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
    static const DictRowById4* GetDictRowById(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::template OnMain<const DictRowById4*>(
            [&](TTable& t) { return t.GetDictRowByIdI(id1, id2, id3); });
    }
    static const DictRowById4* GetDictRowByIdWithLog(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::template OnMain<const DictRowById4*>(
            [&](TTable& t) { return t.GetDictRowByIdWithLogI(id1, id2, id3); });
    }
    // A new list of all rows below the ids (outer maps first, each in table order); empty when the ids
    // are not in the table.
    static RowList GetListRowById(const TId1& id1) {
        return Base::template OnMain<RowList>([&](TTable& t) { return t.GetListRowByIdI(id1); });
    }
    static RowList GetListRowById(const TId1& id1, const TId2& id2) {
        return Base::template OnMain<RowList>([&](TTable& t) { return t.GetListRowByIdI(id1, id2); });
    }
    static RowList GetListRowById(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::template OnMain<RowList>([&](TTable& t) { return t.GetListRowByIdI(id1, id2, id3); });
    }

    const DictRowById2* GetDictRowByIdI(const TId1& id1) { return this->FindI(false, id1); }
    const DictRowById2* GetDictRowByIdWithLogI(const TId1& id1) { return this->FindI(true, id1); }
    const DictRowById3* GetDictRowByIdI(const TId1& id1, const TId2& id2) {
        return this->FindI(false, id1, id2);
    }
    const DictRowById3* GetDictRowByIdWithLogI(const TId1& id1, const TId2& id2) {
        return this->FindI(true, id1, id2);
    }
    const DictRowById4* GetDictRowByIdI(const TId1& id1, const TId2& id2, const TId3& id3) {
        return this->FindI(false, id1, id2, id3);
    }
    const DictRowById4* GetDictRowByIdWithLogI(const TId1& id1, const TId2& id2, const TId3& id3) {
        return this->FindI(true, id1, id2, id3);
    }
    RowList GetListRowByIdI(const TId1& id1) { return this->ListRowsI(false, id1).value_or(RowList{}); }
    RowList GetListRowByIdI(const TId1& id1, const TId2& id2) {
        return this->ListRowsI(false, id1, id2).value_or(RowList{});
    }
    RowList GetListRowByIdI(const TId1& id1, const TId2& id2, const TId3& id3) {
        return this->ListRowsI(false, id1, id2, id3).value_or(RowList{});
    }

    virtual void GetRowId(const TRow& row, TId1& id1, TId2& id2, TId3& id3, TId4& id4) const = 0;

protected:
    SoTableFourId() = default;
    SoTableFourId(const SoTableFourId&) = default;

private:
    std::tuple<TId1, TId2, TId3, TId4> RowIdsOf(const TRow& row) const final {
        std::tuple<TId1, TId2, TId3, TId4> ids;
        GetRowId(row, std::get<0>(ids), std::get<1>(ids), std::get<2>(ids), std::get<3>(ids));
        return ids;
    }
};

}  // namespace Nimbo::DataTableSystem::SoTableSystem
