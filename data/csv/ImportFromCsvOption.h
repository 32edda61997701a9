#pragma once
// Options of a CSV import into a data table.

namespace Nimbo::DataTableSystem {

struct ImportFromCsvOption {
    char fieldSeparator = ',';
    char quoteCharacter = '"';  // opens and closes a quoted cell
    bool trimField = true;      // trim white space around every cell
    // Column names to field names: upper-case the letter after a blank or underscore, and drop blanks
    // and underscores ("power level" → "powerLevel").
    bool upperCaseAfterWordSeparator = true;
    bool removeWordSeparator = true;
};

}  // namespace Nimbo::DataTableSystem
