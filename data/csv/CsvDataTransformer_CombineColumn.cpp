/*
 * Folds a range of neighbouring CSV columns into one column whose cells hold a JSON array, with
 * one object per folded column giving its name and its value. Combine checks the range, then has
 * CombineFieldNames build the header and CombineCells build each row, both with the same bounds so
 * that names and cells stay aligned. A range that doesn't fit leaves names and rows as they were.
 */
#include "data/csv/CsvDataTransformer_CombineColumn.h"

#include <cstddef>
#include <string>

#include "engine/Assert.h"
#include "engine/Concat.h"
#include "engine/Log.h"

namespace Nimbo::DataTableSystem {
namespace {

// A JSON string literal with the standard escapes; other bytes are copied as they are.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                    out += kHex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

bool RangeFits(const std::vector<std::string>& names, int from, int to) {
    // The order of the tests matters: 0 <= from <= to proves that `to` is not negative before it
    // is cast to an unsigned type.
    return ENGINE_CHECK(from >= 0 && from <= to && static_cast<std::size_t>(to) < names.size(),
                        "CombineColumn: the folded range must lie within the field names");
}

std::string_view CellAt(const CsvRow& row, std::size_t index) {
    // A row may be shorter than the header; its missing cells read as empty. The view points into
    // the row, so the row must outlive it.
    return index < row.size() ? std::string_view(row[index]) : std::string_view();
}

}  // namespace

// Both ends of the range are included, so the result has to - from fewer names. With id, a, b, c,
// the range 1 to 2 and the alternate name m, the result is id, m, c.
std::vector<std::string> CsvDataTransformer_CombineColumn::CombineFieldNames(
    const std::vector<std::string>& inputListFieldName, int fromColumnIndex, int toColumnIndex,
    std::string_view alternateFieldName) {
    if (!RangeFits(inputListFieldName, fromColumnIndex, toColumnIndex)) return inputListFieldName;
    const auto from = static_cast<std::size_t>(fromColumnIndex);
    const auto to = static_cast<std::size_t>(toColumnIndex);
    std::vector<std::string> names(inputListFieldName.begin(),
                                   inputListFieldName.begin() + static_cast<std::ptrdiff_t>(from));
    names.emplace_back(alternateFieldName);
    for (std::size_t k = to + 1; k < inputListFieldName.size(); ++k) names.push_back(inputListFieldName[k]);
    return names;
}

// For names id, a, b, c, cells 7, x, y, z, the range 1 to 2 and keys k and v, the result is 7,
// [{"k":"a","v":"x"},{"k":"b","v":"y"}], z. The names set the width: a short row is filled with
// empty cells, and cells beyond the last name are dropped.
CsvRow CsvDataTransformer_CombineColumn::CombineCells(const std::vector<std::string>& inputListFieldName,
                                                      const CsvRow& inputListCell, int fromColumnIndex,
                                                      int toColumnIndex,
                                                      std::string_view jsonKeyForColumnName,
                                                      std::string_view jsonKeyForCellValue) {
    if (!RangeFits(inputListFieldName, fromColumnIndex, toColumnIndex)) return inputListCell;
    const auto from = static_cast<std::size_t>(fromColumnIndex);
    const auto to = static_cast<std::size_t>(toColumnIndex);
    CsvRow cells;
    for (std::size_t k = 0; k < from; ++k) cells.emplace_back(CellAt(inputListCell, k));
    std::string json = "[";
    for (std::size_t j = from; j <= to; ++j) {
        if (j > from) json += ',';
        json += '{';
        AppendJsonString(json, jsonKeyForColumnName);
        json += ':';
        // Names and values are both written as JSON strings, so a cell with 12 appears as "12" and
        // quotes in a cell can't break the array.
        AppendJsonString(json, inputListFieldName[j]);
        json += ',';
        AppendJsonString(json, jsonKeyForCellValue);
        json += ':';
        AppendJsonString(json, CellAt(inputListCell, j));
        json += '}';
    }
    json += ']';
    cells.push_back(std::move(json));
    for (std::size_t k = to + 1; k < inputListFieldName.size(); ++k)
        cells.emplace_back(CellAt(inputListCell, k));
    return cells;
}

void CsvDataTransformer_CombineColumn::Combine(CombineParameters& parameters) {
    const int from = parameters.fromColumnIndex;
    const int to = parameters.toColumnIndex;
    // On a bad range the output still gets a full copy of the input, so a caller can go on with
    // the output lists.
    const auto passThrough = [&] {
        parameters.outputListFieldName = parameters.inputListFieldName;
        parameters.outputListCsvRow = parameters.inputListCsvRow;
    };
    if (to < from) {
        engine::Log::Error("ToColumnIndex cannot smaller fromColumnIndex");
        passThrough();
        return;
    }
    const std::size_t columns = parameters.inputListFieldName.size();
    // With to >= from already settled, from >= 0 also makes `to` non-negative, so the cast can't
    // turn a negative index into a huge one.
    if (from < 0 || static_cast<std::size_t>(to) >= columns) {
        engine::Log::Error(engine::Concat({"Combine: columns ", std::to_string(from), " to ",
                                           std::to_string(to), " are outside the ", std::to_string(columns),
                                           " columns of the sheet; the columns are left unchanged"}));
        passThrough();
        return;
    }
    parameters.outputListFieldName =
        CombineFieldNames(parameters.inputListFieldName, from, to, parameters.alternateFieldName);
    // Rows left from an earlier run are dropped, so the output has exactly one row for each input
    // row.
    parameters.outputListCsvRow.clear();
    parameters.outputListCsvRow.reserve(parameters.inputListCsvRow.size());
    for (const CsvRow& row : parameters.inputListCsvRow) {
        // Takes the input names, not the combined ones: the indices refer to the original columns,
        // and the folded names are needed for the JSON.
        parameters.outputListCsvRow.push_back(CombineCells(parameters.inputListFieldName, row, from, to,
                                                           parameters.jsonKeyForColumnName,
                                                           parameters.jsonKeyForCellValue));
    }
}

}  // namespace Nimbo::DataTableSystem
