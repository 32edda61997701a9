#pragma once
// CsvRowImporter: sets the fields of new rows from parsed CSV cells, by field name and field type. The
// non-template core of SoTable's CSV import; main thread (it logs through the engine).
//
// Cell conversions by field kind (the failures log an error naming the field and the sheet row, and
// leave the field at its default):
//   text       the cell as it is
//   character  the cell's first character
//   enum       the enumeration's text form, letter case ignored (a name, "A, B" for flags, a number);
//              then the cell as a whole number mapped to its name; then the cell in capitalised words
//              ("big_monster" → "BigMonster")
//   bool       "true"/"false" in any letter case, else a whole number (0 false, anything else true)
//   numbers    invariant culture: whole numbers in the type's range (sign and surrounding white space
//              allowed); float/double with ".", sign, exponent and "," grouping; decimal likewise but
//              without exponent
//   other      a cell beginning with "{" or "[" is read as JSON into a fresh value (data/json/JsonReader.h);
//              otherwise a colour field takes an HTML colour ("#" added when missing) and any other type
//              is reported as not importable
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/CsvUtility.h"
#include "data/tables/RecordInfo.h"

namespace Nimbo::DataTableSystem {

class CsvRowImporter {
public:
    // Logs "Field {0} not exist" for every field name the row type lacks; those columns are ignored.
    CsvRowImporter(const RecordInfo& rowInfo, const std::vector<std::string>& listField);

    // Sets the fields of `row` (an object of the row type) from `cells`, one per field name by position;
    // empty cells are skipped. `rowInSheet` is the sheet's line number (the header is line 1). Cells
    // beyond the field names are ignored, with one error per import.
    void FillRow(void* row, const CsvRow& cells, std::size_t rowInSheet);

    // Sets `field`, the storage of `fieldInfo`, from one cell.
    static void SetFieldInfoValue(const FieldInfo& fieldInfo, void* field, std::string_view cellValue,
                                  std::size_t rowInSheet);
    // The enumeration steps of SetFieldInfoValue; false (after the error log) when no step parses.
    static bool SetFieldInfoEnumValue(const FieldInfo& fieldInfo, void* field, std::string_view cellValue,
                                      std::size_t rowInSheet);

private:
    struct Column {
        const FieldInfo* field = nullptr;
        int depth = 0;
    };

    const RecordInfo& rowInfo_;
    std::vector<Column> columns_;
    bool extraCellsLogged_ = false;
};

}  // namespace Nimbo::DataTableSystem
