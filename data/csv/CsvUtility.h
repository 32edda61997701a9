#pragma once
// CsvUtility: the CSV tokenizer of the data-table import and the column-name converter. Pure, any thread.
//
// Tokenizing (ConvertCsvToListCsvRow):
// - "\r\n" becomes "\n" first; a lone "\r" is an ordinary character.
// - A cell that begins with the quote character runs to its closing quote: the first quote character
//   that is not the first of a doubled pair and has an even number of quote characters right before it
//   (counted back to the cell's start). Separators and newlines inside it are kept. Without a closing
//   quote the cell runs to the end of the text. Whatever follows a closing quote up to the next
//   separator is skipped as one character (`"ab"x,c` gives ab, an empty cell, c).
// - Any other cell runs to the next separator or newline.
// - In every cell each doubled double-quote pair becomes one double quote (always '"', whatever the quote
//   character), then the cell is trimmed of white space when `trimField` is set.
// - A newline ends the row. The end of the text ends the last row: a final newline adds no row, and a
//   separator right at the end of the text adds no empty cell (a separator before a newline does). An
//   empty line gives a row with one empty cell; an empty text gives one row with no cells.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Nimbo::DataTableSystem {

using CsvRow = std::vector<std::string>;

class CsvUtility {
public:
    static constexpr char lineSeparator = '\n';

    static std::vector<CsvRow> ConvertCsvToListCsvRow(std::string_view csvText, char fieldSeparator = ',',
                                                      char quoteCharacter = '"', bool trimField = true);

    // For each name: a blank or underscore sets a pending capital (when `upperCaseAfterWordSeparator`)
    // and is kept only when `removeWordSeparator` is off; any other character is upper-cased when a
    // capital is pending, which then clears. The first character keeps its case. With the defaults
    // "power level" → "powerLevel", "list_reward" → "listReward", "Power Level" → "PowerLevel".
    static std::vector<std::string> ConvertListColumnNameToListFieldName(
        const std::vector<std::string>& listColumnName, bool upperCaseAfterWordSeparator = true,
        bool removeWordSeparator = true);

    // The text without one trailing line end ("\n", "\r\n", "\r" or "\n\r"); other texts, the empty one
    // included, unchanged.
    static std::string RemoveEndOfLine(std::string_view text);

    // Index of the first separator or newline at or after `start`, or the text's length.
    static std::size_t FindEndIndexNormal(std::string_view text, std::size_t start, char fieldSeparator);
    // Index of the closing quote of a quoted cell whose content starts at `start`, or the text's length.
    static std::size_t FindEndIndexQuote(std::string_view text, std::size_t start, char quoteCharacter);
    // -1 when the character after `index` is also a quote (the first of a doubled pair never closes);
    // otherwise the number of quote characters right before `index`, counting back no further than
    // `limit`.
    static std::int64_t CountPreviousQuoteCharacter(std::string_view text, std::size_t index,
                                                    std::size_t limit, char quoteCharacter);
};

}  // namespace Nimbo::DataTableSystem
