#pragma once
// CsvDataTransformer_CombineColumn: folds a range of parsed CSV columns into one column holding, per row,
// the compact JSON text of an array with one object per folded column:
//     [{"<jsonKeyForColumnName>":"<column's field name>","<jsonKeyForCellValue>":"<row's cell>"},…]
// For a table's TransformCsvDataToImportI hook, so that a sheet with one column per entry fills one
// list-valued field. Pure except for the error logs; main thread (logs through the engine).
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/CsvUtility.h"

namespace Nimbo::DataTableSystem {

class CsvDataTransformer_CombineColumn {
public:
    struct CombineParameters {
        std::vector<std::string> inputListFieldName;
        std::vector<CsvRow> inputListCsvRow;
        std::vector<std::string> outputListFieldName;  // result
        std::vector<CsvRow> outputListCsvRow;          // result
        int fromColumnIndex = 0;                       // the inclusive range to fold
        int toColumnIndex = 0;
        std::string alternateFieldName;  // the folded column's field name
        std::string jsonKeyForColumnName;
        std::string jsonKeyForCellValue;
    };

    // Fills the outputs: the field names before the range, `alternateFieldName`, the names after it; each
    // row's cells likewise, with the JSON text in place of the folded cells. Every output row has one cell
    // per output field name: missing cells read as empty, cells beyond the field names are dropped.
    // An inverted range logs "ToColumnIndex cannot smaller fromColumnIndex", a range outside the field
    // names logs an error too, and both pass the inputs through unchanged.
    static void Combine(CombineParameters& parameters);

    // The helpers of Combine; the range must lie within the field names (a misuse otherwise, answered
    // with the input unchanged).
    static std::vector<std::string> CombineFieldNames(const std::vector<std::string>& inputListFieldName,
                                                      int fromColumnIndex, int toColumnIndex,
                                                      std::string_view alternateFieldName);
    static CsvRow CombineCells(const std::vector<std::string>& inputListFieldName,
                               const CsvRow& inputListCell, int fromColumnIndex, int toColumnIndex,
                               std::string_view jsonKeyForColumnName, std::string_view jsonKeyForCellValue);
};

}  // namespace Nimbo::DataTableSystem
