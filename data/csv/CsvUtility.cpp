/*
 * Splits CSV text into rows of cells and turns column names into field names.
 * ConvertCsvToListCsvRow normalises line ends, then moves one position through the text, asking
 * FindEndIndexQuote or FindEndIndexNormal where the current cell ends and cleaning the cell before
 * storing it. FindEndIndexQuote relies on CountPreviousQuoteCharacter to tell a closing quote from
 * a doubled one. The methods work on their arguments alone and share no state.
 */
#include "data/csv/CsvUtility.h"

#include <algorithm>

#include "data/tables/detail/Text.h"

namespace Nimbo::DataTableSystem {
namespace {

std::string NormalizeLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string UndoubleQuotes(std::string_view content) {
    std::string out;
    out.reserve(content.size());
    for (std::size_t i = 0; i < content.size(); ++i) {
        out += content[i];
        // Skipping the partner right after copying a quote pairs them from the left, so four
        // quotes in a row become two.
        if (content[i] == '"' && i + 1 < content.size() && content[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

std::size_t CsvUtility::FindEndIndexNormal(std::string_view text, std::size_t start, char fieldSeparator) {
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] == fieldSeparator || text[i] == lineSeparator) return i;
    return text.size();
}

std::size_t CsvUtility::FindEndIndexQuote(std::string_view text, std::size_t start, char quoteCharacter) {
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] != quoteCharacter) continue;
        // In `"a""",b` the quotes at 2 and 3 are each followed by another quote and give -1. The
        // one at 4 has two quotes before it, an even count, so it closes the cell and the content
        // is `a""`.
        const std::int64_t before = CountPreviousQuoteCharacter(text, i, start, quoteCharacter);
        if (before >= 0 && before % 2 == 0) return i;
    }
    return text.size();
}

std::int64_t CsvUtility::CountPreviousQuoteCharacter(std::string_view text, std::size_t index,
                                                     std::size_t limit, char quoteCharacter) {
    if (index + 1 < text.size() && text[index + 1] == quoteCharacter) return -1;
    std::int64_t count = 0;
    // The limit is the start of the content, so the opening quote is not counted. For the empty
    // cell `""` the count is 0 and the second quote closes it.
    for (std::size_t i = std::min(index, text.size()); i > limit && text[i - 1] == quoteCharacter; --i)
        ++count;
    return count;
}

std::vector<CsvRow> CsvUtility::ConvertCsvToListCsvRow(std::string_view csvText, char fieldSeparator,
                                                       char quoteCharacter, bool trimField) {
    const std::string text = NormalizeLineEnds(csvText);
    const std::size_t length = text.size();
    std::vector<CsvRow> rows;
    std::size_t position = 0;
    // The body runs once even for empty text, which is what gives the single row without cells.
    do {
        CsvRow row;
        while (position < length) {
            std::size_t contentStart = position;
            std::size_t contentEnd = 0;
            std::size_t after = 0;
            // Quoting is recognised only at the cell's very first character; with a blank before
            // the quote the cell is read as an ordinary one.
            if (text[position] == quoteCharacter) {
                contentStart = position + 1;
                contentEnd = FindEndIndexQuote(text, contentStart, quoteCharacter);
                // An unclosed quote runs to the end of the text, and reading stops there.
                after = std::min(contentEnd + 1, length);
            } else {
                contentEnd = FindEndIndexNormal(text, position, fieldSeparator);
                after = contentEnd;
            }
            std::string cell =
                UndoubleQuotes(std::string_view(text).substr(contentStart, contentEnd - contentStart));
            if (trimField) cell = std::string(detail::TrimWhiteSpace(cell));
            row.push_back(std::move(cell));
            // Moving the position to the end stops the outer loop as well, so no further row is
            // started.
            if (after >= length) {
                position = length;
                break;
            }
            // The position moves past the separator before the newline test, so after a newline
            // the next row starts at its own first character.
            position = after + 1;
            if (text[after] == lineSeparator) break;
        }
        rows.push_back(std::move(row));
    } while (position < length);
    return rows;
}

std::vector<std::string> CsvUtility::ConvertListColumnNameToListFieldName(
    const std::vector<std::string>& listColumnName, bool upperCaseAfterWordSeparator,
    bool removeWordSeparator) {
    std::vector<std::string> names;
    names.reserve(listColumnName.size());
    for (const std::string& column : listColumnName) {
        std::string name;
        name.reserve(column.size());
        // No capital is pending at first, but a leading separator sets one: with both options on,
        // "_id" becomes "Id".
        bool capital = false;
        for (const char c : column) {
            if (c == ' ' || c == '_') {
                if (upperCaseAfterWordSeparator) capital = true;
                if (!removeWordSeparator) name += c;
                continue;
            }
            name += capital ? detail::ToUpperAscii(c) : c;
            capital = false;
        }
        names.push_back(std::move(name));
    }
    return names;
}

std::string CsvUtility::RemoveEndOfLine(std::string_view text) {
    if (text.size() == 1 && (text[0] == '\n' || text[0] == '\r')) return {};
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        // Just one line end is removed, so "a\n\n" becomes "a\n".
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    } else if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace Nimbo::DataTableSystem
