// The CSV tokenizer, the column-name converter, the line-end trimmer and the column fold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/csv/CsvDataTransformer_CombineColumn.h"
#include "data/csv/CsvUtility.h"
#include "engine/LogCapture.h"

namespace {

using Nimbo::DataTableSystem::CsvDataTransformer_CombineColumn;
using Nimbo::DataTableSystem::CsvRow;
using Nimbo::DataTableSystem::CsvUtility;
using Rows = std::vector<CsvRow>;

// The last three members have defaults, so a row that stops after its expected cells runs with
// comma, double quote and trimming on. Initialization goes by position: a row that turns trimming
// off must also spell out the separator and the quote before it.
struct TokenizeCase {
    const char* label;
    std::string text;
    Rows expected;
    char separator = ',';
    char quote = '"';
    bool trim = true;
};

TEST(CsvUtility, TokenizesCellsRowsQuotesAndLineEnds) {
    // In the doubled-quote row the comma between quotes stays text and the two quotes in the
    // middle become one, giving the cells a,b"c and d. The end of the text has its own rule: "a,"
    // yields one cell, while "a," followed by a newline yields two. Empty text gives one row
    // without cells, but a lone newline gives one row with one empty cell.
    const TokenizeCase cases[] = {
        {"header and two rows", "id,power level\na,5\nb,7", {{"id", "power level"}, {"a", "5"}, {"b", "7"}}},
        {"quoted separator and doubled quote", "\"a,b\"\"c\",d", {{"a,b\"c", "d"}}},
        {"quoted newline", "\"line1\nline2\",x\ny", {{"line1\nline2", "x"}, {"y"}}},
        {"empty quoted cell", "\"\",x", {{"", "x"}}},
        {"cell of one quote", "\"\"\"\"", {{"\""}}},
        {"quote at the end of a quoted cell", "\"a\"\"\",b", {{"a\"", "b"}}},
        {"CRLF reads as LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a lone CR is a character", "a\rb,c", {{"a\rb", "c"}}},
        {"final newline adds no row", "a,5\n", {{"a", "5"}}},
        {"empty line in the middle", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"separator before a newline", "a,\nb", {{"a", ""}, {"b"}}},
        {"separator at the very end", "a,", {{"a"}}},
        {"empty text", "", {{}}},
        {"only a newline", "\n", {{""}}},
        {"unclosed quote runs to the end", "x,\"abc,def\nghi", {{"x", "abc,def\nghi"}}},
        {"character after a closing quote is skipped", "\"ab\"x,c", {{"ab", "", "c"}}},
        {"trimmed cells", "  a  ,\" b \",\tc\t", {{"a", "b", "c"}}},
        {"untrimmed cells", " a , b", {{" a ", " b"}}, ',', '"', false},
        {"another separator", "a;b,c\n1;2", {{"a", "b,c"}, {"1", "2"}}, ';'},
        {"another quote, doubled double quotes still undoubled",
         "'x;y''z';\"\"q",
         {{"x;y''z", "\"q"}},
         ';',
         '\''},
    };
    for (const TokenizeCase& c : cases) {
        // Whole lists are compared, so a surplus empty cell or row fails as surely as wrong text.
        // A failure does not stop the loop, and the label tells which row it was.
        EXPECT_EQ(CsvUtility::ConvertCsvToListCsvRow(c.text, c.separator, c.quote, c.trim), c.expected)
            << c.label;
    }
}

TEST(CsvUtility, ConvertsColumnNamesToFieldNames) {
    // The two flags work separately: upper raises the character after a space or underscore,
    // remove drops the space or underscore itself.
    struct Case {
        std::string column;
        bool upper;
        bool remove;
        std::string expected;
    };
    // With both flags set, "a  b__c" loses each run of two marks as a whole and the letter after
    // it is raised, giving aBC. With upper alone, "power level" keeps its space and becomes "power
    // Level".
    const Case cases[] = {
        {"power level", true, true, "powerLevel"},
        {"list_reward", true, true, "listReward"},
        {"Power Level", true, true, "PowerLevel"},  // the first character keeps its case
        {"id", true, true, "id"},
        {"a  b__c", true, true, "aBC"},
        {"power level", false, true, "powerlevel"},
        {"power level", true, false, "power Level"},
        {"list_reward", false, false, "list_reward"},
        {"", true, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvUtility::ConvertListColumnNameToListFieldName({c.column}, c.upper, c.remove),
                  std::vector<std::string>{c.expected})
            << c.column;
    }
    // An empty list must give an empty list, not a list with one empty name. This call also relies
    // on the default flags.
    EXPECT_TRUE(CsvUtility::ConvertListColumnNameToListFieldName({}).empty());
}

TEST(CsvUtility, RemovesOneLineEnd) {
    // At most one line end goes. In "abc\r\n" and "abc\n\r" the two characters count as a single
    // end, so both are removed, while "abc\n\n" holds two ends and keeps the first.
    const std::pair<std::string, std::string> cases[] = {
        {"\n", ""},         {"\r", ""},           {"abc\n", "abc"}, {"abc\r\n", "abc"}, {"abc\r", "abc"},
        {"abc\n\r", "abc"}, {"abc\n\n", "abc\n"}, {"abc", "abc"},   {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CsvUtility::RemoveEndOfLine(text), expected) << text;
}

struct CombineCase {
    const char* label;
    std::vector<std::string> names;
    Rows rows;
    // Both bounds count from zero and are inclusive: 1 to 2 over a, b, c, d folds b and c, and
    // equal bounds fold a single column.
    int from;
    int to;
    std::vector<std::string> expectedNames;
    Rows expectedRows;
    const char* expectedError;  // nullptr: no error
};

TEST(CsvDataTransformerCombineColumn, FoldsColumnsIntoOneJsonColumn) {
    const std::vector<std::string> abcd{"a", "b", "c", "d"};
    // The folded column takes the place of the range, so four columns with two folded leave three.
    // The row of five cells loses its fifth because there are just four names, and the row of one
    // cell gets empty values in the JSON and an empty d.
    const CombineCase cases[] = {
        {"two middle columns",
         abcd,
         {{"1", "2", "3", "4"}},
         1,
         2,
         {"a", "folded", "d"},
         {{"1", R"([{"k":"b","v":"2"},{"k":"c","v":"3"}])", "4"}},
         nullptr},
        {"one column, text escaped",
         {"a", "b"},
         {{"x", "say \"hi\"\\\n\t\x01"}},
         1,
         1,
         {"a", "folded"},
         {{"x", "[{\"k\":\"b\",\"v\":\"say \\\"hi\\\"\\\\\\n\\t\\u0001\"}]"}},
         nullptr},
        {"short rows read missing cells as empty, long rows are cut",
         abcd,
         {{"1"}, {"1", "2", "3", "4", "5"}},
         1,
         2,
         {"a", "folded", "d"},
         {{"1", R"([{"k":"b","v":""},{"k":"c","v":""}])", ""},
          {"1", R"([{"k":"b","v":"2"},{"k":"c","v":"3"}])", "4"}},
         nullptr},
        {"inverted range",
         abcd,
         {{"1", "2"}},
         2,
         1,
         abcd,
         {{"1", "2"}},
         "ToColumnIndex cannot smaller fromColumnIndex"},
        {"range beyond the columns",
         abcd,
         {{"1"}},
         1,
         16,
         abcd,
         {{"1"}},
         "Combine: columns 1 to 16 are outside the 4 columns of the sheet; the columns are left unchanged"},
    };
    for (const CombineCase& c : cases) {
        // A new capture for each case, made before Combine runs, so that messages from an earlier
        // case do not count here.
        engine::LogCapture log;
        CsvDataTransformer_CombineColumn::CombineParameters p;
        p.inputListFieldName = c.names;
        p.inputListCsvRow = c.rows;
        p.fromColumnIndex = c.from;
        p.toColumnIndex = c.to;
        p.alternateFieldName = "folded";
        p.jsonKeyForColumnName = "k";
        p.jsonKeyForCellValue = "v";
        CsvDataTransformer_CombineColumn::Combine(p);
        // The outputs are checked in the error cases too: a refused range must hand back the input
        // names and rows, not empty lists.
        EXPECT_EQ(p.outputListFieldName, c.expectedNames) << c.label;
        EXPECT_EQ(p.outputListCsvRow, c.expectedRows) << c.label;
        if (c.expectedError != nullptr) {
            EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.expectedError)) << c.label << "\n"
                                                                               << log.Dump();
        } else {
            EXPECT_EQ(log.CountKind(engine::LogKind::Error), 0u) << c.label << "\n" << log.Dump();
        }
    }
}

}  // namespace
