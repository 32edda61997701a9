#pragma once
// SoTable: read-only designer tables. A table class is one data asset type holding an ordered list of
// rows of one row type; the rows come with the table's asset, "<resources>/" + MainPath() + ".json" in the
// form of TableFile.h, or from a CSV import.
//
//     class BotNameTable : public SoTable<BotNameTable, BotNameRow> {       // rows only, no ids
//     public:
//         std::string MainPath() const override { return "Database/Bot Name"; }
//     };
//     for (const auto& row : BotNameTable::Rows()) use(row->lastName);
//
// The indexed bases (SoTableOneId.h … SoTableFourId.h) add lookups by one to four ids.
//
// Every row-list operation and lookup exists twice: a static member working on the class's held asset
// `Main()`, and an instance member of the same name with the suffix `I` working on a given table. The
// static form fetches `Main()` first; when no table can be loaded it answers none or empty (after the
// load's error).
//
// `Main()`: the held asset while it lives; otherwise a temporary instance's `LoadMain()` loads it (by
// default through engine::Resources from MainPath(), with a JSON loader registered for the table class
// on first use), and a failed load logs "Load main table failed!" and is tried again at the next access.
// An asset the engine destroyed counts as none, so it is loaded afresh.
//
// Main thread only: loading goes through the engine, and the held asset and the lazily built index are
// unguarded. Returned references (Rows, DictRow, the map lookups) are the live structures: use them now,
// and do not keep them past a change of the rows, an index rebuild or the table asset's destruction. A
// RowRef (RowTraits.h) may be kept.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/csv/CsvRowImporter.h"
#include "data/csv/CsvUtility.h"
#include "data/csv/ImportFromCsvOption.h"
#include "data/tables/RecordInfo.h"
#include "data/tables/RowTraits.h"
#include "data/tables/TableFile.h"
#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

namespace Nimbo::DataTableSystem::SoTableSystem {

template <class TTable = void, class TRow = void>
class SoTable;

// The non-generic base of every table asset (`SoTable<>`).
template <>
class SoTable<void, void> : public engine::DataAsset {
protected:
    SoTable() = default;
    SoTable(const SoTable&) = default;
};

template <class TTable, class TRow>
class SoTable : public SoTable<> {
    using Traits = RowTraits<TRow>;

public:
    using Row = TRow;
    using RowRef = typename Traits::RowRef;
    using RowList = std::vector<RowRef>;

    // ---- the held asset and its rows

    [[nodiscard]] static engine::Ref<TTable> Main() {
        static_assert(std::is_base_of_v<SoTable, TTable>, "TTable is the table class itself");
        if (main_.IsAlive()) return main_;
        main_ = {};
        const engine::Ref<TTable> temporary = engine::DataAsset::Create<TTable>();
        if (temporary.IsAlive()) {
            try {
                main_ = temporary->LoadMain();
            } catch (...) {
                engine::Log::Exception(std::current_exception());
            }
            if (main_ != temporary) engine::DestroyImmediate(temporary);
        }
        if (!main_.IsAlive()) {
            main_ = {};
            engine::Log::Error("Load main table failed!");
        }
        return main_;
    }
    static void PreloadMain() { (void)Main(); }
    // Replaces the held asset (none: the next access loads); no load, no log.
    static void SetMain(engine::Ref<TTable> newMain) { main_ = std::move(newMain); }

    // The held asset's row list itself, in asset order (an empty list when no table loads).
    static const RowList& Rows() {
        if (const engine::Ref<TTable> table = Main()) return table->RowsI();
        static const RowList kNone;
        return kNone;
    }
    // Makes `newListRow` the held asset's rows. The index is not touched: lookups answer from the old
    // rows until UpdateAfterListRowChange runs.
    static void SetListRow(RowList newListRow) {
        if (const engine::Ref<TTable> table = Main()) table->SetListRowI(std::move(newListRow));
    }
    // Runs the held asset's UpdateAfterListRowChangeI (the indexed tables rebuild their index).
    static void UpdateAfterListRowChange() {
        if (const engine::Ref<TTable> table = Main()) table->UpdateAfterListRowChangeI();
    }

    RowList& RowsI() { return listRow_; }
    const RowList& RowsI() const { return listRow_; }
    void SetListRowI(RowList newListRow) { listRow_ = std::move(newListRow); }

    // The asset's resource path, "Database/" + the table's name.
    virtual std::string MainPath() const = 0;
    // Loads the asset of this table class at MainPath() (none when missing or undecodable).
    virtual engine::Ref<TTable> LoadMain() {
        RegisterTableLoader();
        return engine::Resources::Load<TTable>(MainPath());
    }
    // Runs after the rows were replaced by an import; the indexed bases rebuild their index.
    virtual void UpdateAfterListRowChangeI() {}

    // ---- CSV import: replaces all rows, then runs UpdateAfterListRowChangeI

    // The first line names the columns (converted to field names by the option's rules); each further
    // line becomes one row whose fields are set by name from its cells (CsvRowImporter.h).
    static void ImportFromCsv(std::string_view csvText, const ImportFromCsvOption& importOption = {}) {
        if (const engine::Ref<TTable> table = Main()) table->ImportFromCsvI(csvText, importOption);
    }
    // Imports parsed rows; runs the TransformCsvDataToImportI hook first.
    static void ImportFromListCsvRow(const std::vector<std::string>& listField,
                                     const std::vector<CsvRow>& listCsvRow) {
        if (const engine::Ref<TTable> table = Main()) table->ImportFromListCsvRowI(listField, listCsvRow);
    }
    // Imports parsed rows without the hook.
    static void ImportFromListCsvRow_Core(const std::vector<std::string>& listField,
                                          const std::vector<CsvRow>& listCsvRow) {
        if (const engine::Ref<TTable> table = Main())
            table->ImportFromListCsvRow_CoreI(listField, listCsvRow);
    }

    void ImportFromCsvI(std::string_view csvText, const ImportFromCsvOption& importOption = {}) {
        std::vector<CsvRow> rows = CsvUtility::ConvertCsvToListCsvRow(
            csvText, importOption.fieldSeparator, importOption.quoteCharacter, importOption.trimField);
        const std::vector<std::string> fields = CsvUtility::ConvertListColumnNameToListFieldName(
            rows.front(), importOption.upperCaseAfterWordSeparator, importOption.removeWordSeparator);
        rows.erase(rows.begin());
        ImportFromListCsvRowI(fields, rows);
    }
    void ImportFromListCsvRowI(const std::vector<std::string>& listField,
                               const std::vector<CsvRow>& listCsvRow) {
        std::vector<std::string> fields;
        std::vector<CsvRow> rows;
        try {
            TransformCsvDataToImportI(listField, listCsvRow, fields, rows);
        } catch (...) {
            // The rows stay as they were.
            engine::Log::Exception(std::current_exception(), this);
            return;
        }
        ImportFromListCsvRow_CoreI(fields, rows);
    }
    void ImportFromListCsvRow_CoreI(const std::vector<std::string>& listField,
                                    const std::vector<CsvRow>& listCsvRow) {
        CsvRowImporter importer(RecordInfoOf<TRow>(), listField);
        if constexpr (Traits::kIsAsset) CleanUpOldListRow();
        RowList rows;
        rows.reserve(listCsvRow.size());
        for (std::size_t i = 0; i < listCsvRow.size(); ++i) {
            RowRef row = Traits::Create();
            if (TRow* target = Traits::Get(row)) importer.FillRow(target, listCsvRow[i], i + 2);
            rows.push_back(std::move(row));
        }
        listRow_ = std::move(rows);
        UpdateAfterListRowChangeI();
    }

    // Hook of the import, run before the rows are built: may reshape the parsed columns (for example
    // with CsvDataTransformer_CombineColumn). The base hands both inputs through unchanged.
    virtual void TransformCsvDataToImportI(const std::vector<std::string>& listFieldNameInput,
                                           const std::vector<CsvRow>& listCsvRowInput,
                                           std::vector<std::string>& listFieldNameOutput,
                                           std::vector<CsvRow>& listCsvRowOutput) {
        listFieldNameOutput = listFieldNameInput;
        listCsvRowOutput = listCsvRowInput;
    }

    // ---- the stored form

    // Replaces the rows with those of a table file (TableFile.h) when the whole file fits; otherwise
    // logs, leaves the rows unchanged and returns false. The index is not touched.
    bool ReadTableFileI(std::string_view bytes) {
        RowList rows;
        const bool ok = TableFile::ReadRows(bytes, RecordInfoOf<TRow>(), MainPath(), [&rows]() -> void* {
            rows.push_back(Traits::Create());
            return Traits::Get(rows.back());
        });
        if (!ok) {
            for (const RowRef& row : rows) Traits::Destroy(row);
            return false;
        }
        listRow_ = std::move(rows);
        return true;
    }

protected:
    SoTable() = default;
    // A copy holds copies of plain rows and shares row assets.
    SoTable(const SoTable& other) : SoTable<>(other) {
        listRow_.reserve(other.listRow_.size());
        for (const RowRef& row : other.listRow_) listRow_.push_back(Traits::CopyOf(row));
    }

private:
    // Destroys every row asset and empties the list (data-asset rows only).
    void CleanUpOldListRow() {
        for (const RowRef& row : listRow_) Traits::Destroy(row);
        listRow_.clear();
    }

    // Table files of this class are read by ReadTableFileI; registered once per process.
    static void RegisterTableLoader() {
        [[maybe_unused]] static const bool kRegistered = [] {
            engine::Resources::RegisterLoader<TTable>({".json"},
                                                      [](std::string_view bytes) -> std::unique_ptr<TTable> {
                                                          auto table = std::make_unique<TTable>();
                                                          if (!table->ReadTableFileI(bytes)) return nullptr;
                                                          return table;
                                                      });
            return true;
        }();
    }

    RowList listRow_;
    static inline engine::Ref<TTable> main_;
};

}  // namespace Nimbo::DataTableSystem::SoTableSystem
