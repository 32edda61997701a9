// CSV import into data tables: cell conversions per field kind with their error texts and sheet rows,
// the import flow (unknown columns, extra cells, replacing rows, rebuilding the index), the column hook,
// rows that are assets, and sheets from fixture files.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/tables/HtmlColor.h"
#include "data/json/JsonReader.h"
#include "engine/Resources.h"
#include "runtime/NumberFormat.h"
#include "tests/data/DataTableFixture.h"

namespace sample::test {
namespace {

using engine::LogKind;

// A one-column sheet: the header, then the cell quoted.
std::string Sheet(const std::string& column, const std::string& cell) {
    std::string quoted;
    // A quote inside a quoted CSV cell is written twice, so {"r": 0.5} goes into the sheet as
    // "{""r"": 0.5}". Commas in the cell then stay part of it and do not start a new column.
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return column + "\n\"" + quoted + "\"";
}

// The Text overloads turn float, colour and range fields into strings, so that one table of cases
// can compare fields of every kind.
std::string Text(float value) {
    return runtime::FloatToString(value);
}
std::string Text(const engine::Color& c) {
    return Text(c.r) + " " + Text(c.g) + " " + Text(c.b) + " " + Text(c.a);
}
std::string Text(const Range& r) {
    return Text(r.min) + ".." + Text(r.max);
}

// Descriptions written inside a class, for a nested enumeration and private members.
class Secret {
public:
    enum class Mood { Calm, Angry };
    friend NIMBO_ENUM_NAMES(Mood, Calm, Angry);

    int Level() const { return level_; }
    Mood GetMood() const { return mood_; }

private:
    int level_ = 0;
    Mood mood_ = Mood::Calm;
    // The names given here are the JSON keys, trailing underscore included: the last test reads
    // "level_" and "mood_". Being a friend lets the description reach the private members.
    friend NIMBO_RECORD(Secret, level_, mood_);
};

// One cell to import and what must come of it. After a refused cell, expected is the value the
// field had before the import, because a failed conversion leaves the field alone.
struct CellCase {
    std::string column;
    std::string cell;
    std::function<std::string(const KindsRow&)> read;
    std::string expected;
    std::string error = {};  // the one error logged, or empty for none
};

class CsvImportTest : public DataTableTest {};

TEST_F(CsvImportTest, CellsConvertByFieldKind) {
    const auto text = [](const KindsRow& r) { return r.text; };
    // Printed as its code, so the first character of "ýz" shows as 253 and the rest of the cell is
    // seen to be dropped.
    const auto letter = [](const KindsRow& r) { return std::to_string(static_cast<unsigned>(r.letter)); };
    // "big boss" becomes "BigBoss", which no name matches even with letter case ignored, so the
    // field stays at Monster and an error is logged.
    const auto type = [](const KindsRow& r) { return EnumName(r.type); };
    // Names separated by a comma are combined: "Fire, water" gives 3, printed as a number because
    // the combination has no name of its own. The number 256 is refused, so a number is not taken
    // without limit here.
    const auto element = [](const KindsRow& r) { return EnumName(r.element); };
    // Besides the two words, a whole number is taken: 0 is false and anything else, such as -3, is
    // true. Other words, such as "yes", are refused.
    const auto flag = [](const KindsRow& r) { return std::string(r.flag ? "true" : "false"); };
    // The whole-number cases sit at the limits of each width. 255 fits a byte and 256 is refused
    // with an error instead of wrapping round.
    const auto byteValue = [](const KindsRow& r) { return std::to_string(r.byteValue); };
    const auto sbyteValue = [](const KindsRow& r) { return std::to_string(r.sbyteValue); };
    const auto shortValue = [](const KindsRow& r) { return std::to_string(r.shortValue); };
    const auto ushortValue = [](const KindsRow& r) { return std::to_string(r.ushortValue); };
    // A refused cell leaves -1 here, which tells a field that was left alone from one that was set
    // to 0.
    const auto intValue = [](const KindsRow& r) { return std::to_string(r.intValue); };
    const auto uintValue = [](const KindsRow& r) { return std::to_string(r.uintValue); };
    const auto longValue = [](const KindsRow& r) { return std::to_string(r.longValue); };
    const auto ulongValue = [](const KindsRow& r) { return std::to_string(r.ulongValue); };
    // Commas between thousands and exponents are both taken: "1,000.5" reads as 1000.5 and "1e3"
    // as 1000.
    const auto floatValue = [](const KindsRow& r) { return Text(r.floatValue); };
    const auto doubleValue = [](const KindsRow& r) { return runtime::DoubleToString(r.doubleValue); };
    // A decimal keeps its written scale, so "1,234.50" comes back as 1234.50 with the last zero.
    // Unlike float and double, it refuses an exponent.
    const auto decimalValue = [](const KindsRow& r) { return r.decimalValue.ToString(); };
    // Two hex digits make one channel: 80 is 128 of 255, or 0.5019608. In the short form each
    // digit is doubled, so the final 8 of f008 becomes 88, which is 136 of 255, or 0.53333336. A
    // JSON object is taken as well, and channels it leaves out get the defaults of the colour
    // type.
    const auto tint = [](const KindsRow& r) { return Text(r.tint); };
    // Member names match in any letter case and unknown members are skipped. The cell "5" does not
    // look like JSON, so it is reported as an unsupported kind, while an object without its
    // closing brace is reported as bad JSON.
    const auto range = [](const KindsRow& r) { return Text(r.range); };
    // The list is taken whole or not at all: [1, "x"] fails at its second element, and the field
    // keeps its earlier 7 without gaining the 1.
    const auto numbers = [](const KindsRow& r) {
        std::string s;
        for (int n : r.numbers) s += (s.empty() ? "" : ",") + std::to_string(n);
        return s;
    };
    // The second range leaves out max and gets 0, the default of Range itself, not the -1 that the
    // row's own range field starts with.
    const auto ranges = [](const KindsRow& r) {
        std::string s;
        for (const Range& x : r.ranges) s += (s.empty() ? "" : " ") + Text(x);
        return s;
    };
    const auto big = [](const KindsRow& r) { return r.big.ToString(); };
    // The derived row declares a field with the same name as one in its base, so the base's copy
    // can be read only through the cast. The sheet's "shadowed" column must fill the derived one
    // and leave the other alone.
    const auto bases = [](const KindsRow& r) {
        return std::to_string(r.baseValue) + " " + r.shadowed + " " +
               static_cast<const KindsBase&>(r).shadowed;
    };
    // Sheet rows count from 1 and the header is row 1, so the single data row of these sheets is
    // row 2.
    const auto wrong = [](const std::string& field, const std::string& kind) {
        return "Field " + field + " có kiểu là " + kind +
               " nhưng data để import lại không phải - rowInSheet: 2";
    };

    const std::vector<CellCase> cases = {
        {"text", " \"quoted\", kept ", text, "\"quoted\", kept"},
        {"letter", "ýz", letter, "253"},
        {"type", "boss", type, "Boss"},
        {"type", "1", type, "Boss"},
        {"type", "7", type, "7"},         // a number is taken even without a name
        {"type", "bo ss", type, "Boss"},  // capitalised words: "BoSs", then letter case ignored
        {"type", "big boss", type, "Monster", wrong("type", "EnemyType")},
        {"element", "Fire, water", element, "3"},
        {"element", "earth", element, "Earth"},
        {"element", "256", element, "None", wrong("element", "Element")},
        {"flag", "TRUE", flag, "true"},
        {"flag", "False", flag, "false"},
        {"flag", "0", flag, "false"},
        {"flag", "-3", flag, "true"},
        {"flag", "yes", flag, "false", wrong("flag", "bool")},
        {"byteValue", "255", byteValue, "255"},
        {"byteValue", "256", byteValue, "0", wrong("byteValue", "byte")},
        {"sbyteValue", "-128", sbyteValue, "-128"},
        {"sbyteValue", "-129", sbyteValue, "0", wrong("sbyteValue", "sbyte")},
        {"shortValue", "-32768", shortValue, "-32768"},
        {"ushortValue", "-1", ushortValue, "0", wrong("ushortValue", "ushort")},
        {"intValue", "+42", intValue, "42"},
        {"intValue", "2147483648", intValue, "-1", wrong("intValue", "int")},
        {"intValue", "1.5", intValue, "-1", wrong("intValue", "int")},
        {"uintValue", "4294967295", uintValue, "4294967295"},
        {"longValue", "-9223372036854775808", longValue, "-9223372036854775808"},
        {"ulongValue", "18446744073709551615", ulongValue, "18446744073709551615"},
        {"ulongValue", "18446744073709551616", ulongValue, "0", wrong("ulongValue", "ulong")},
        {"floatValue", "1,000.5", floatValue, "1000.5"},
        {"floatValue", "1e3", floatValue, "1000"},
        {"floatValue", "abc", floatValue, "0", wrong("floatValue", "float")},
        {"doubleValue", "-2.5E-3", doubleValue, "-0.0025"},
        {"doubleValue", "1.5.2", doubleValue, "0", wrong("doubleValue", "double")},
        {"decimalValue", "1,234.50", decimalValue, "1234.50"},
        {"decimalValue", "1e3", decimalValue, "0", wrong("decimalValue", "decimal")},
        {"tint", "#ff0000", tint, "1 0 0 1"},
        {"tint", "00ff0080", tint, "0 1 0 0.5019608"},
        {"tint", "f008", tint, "1 0 0 0.53333336"},
        {"tint", "12345", tint, "1 1 1 1", "Color html string sai định dạng ở field tint, rowInSheet: 2"},
        {"tint", "{\"r\": 0.5}", tint, "0.5 0 0 1"},
        {"range", "{\"min\": 1, \"MAX\": 2, \"other\": 3}", range, "1..2"},
        {"range", "{\"min\": 1", range, "-1..-1", "Json sai định dạng ở field range, rowInSheet: 2"},
        {"range", "5", range, "-1..-1", "Không hỗ trợ import field có kiểu là: Range"},
        {"numbers", "[1, 2, 3]", numbers, "1,2,3"},
        {"numbers", "[1, \"x\"]", numbers, "7", "Json sai định dạng ở field numbers, rowInSheet: 2"},
        {"ranges", "[{\"min\": 1, \"max\": 2}, {\"min\": 3}]", ranges, "1..2 3..0"},
        {"big", "5", big, "0", "Không hỗ trợ import field có kiểu là: BigInteger"},
        {"big", "[5]", big, "0", "Json sai định dạng ở field big, rowInSheet: 2"},
        {"baseValue", "3", bases, "3 derived base"},
        {"shadowed", "x", bases, "0 x base"},
    };
    for (const CellCase& c : cases) {
        const std::string label = c.column + " = " + c.cell;
        // A new log and a new table for each case, so an error or value left by one cell cannot
        // pass for the result of the next.
        engine::LogCapture log;
        engine::Ref<KindsTable> table = MakeTable<KindsTable>({});
        table->ImportFromCsvI(Sheet(c.column, c.cell));
        // The row must be made even when its only cell is refused. Without a row, front() on the
        // next line would be undefined, so the test stops here.
        ASSERT_EQ(table->RowsI().size(), 1u) << label;
        EXPECT_EQ(c.read(*table->RowsI().front()), c.expected) << label;
        // The whole list of errors is compared, so a second message fails the case just as a
        // missing one does.
        EXPECT_EQ(log.Texts(LogKind::Error),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << label;
    }
}

TEST_F(CsvImportTest, ImportReplacesRowsAndRebuildsTheIndex) {
    engine::LogCapture log;
    HoldTable<EnemyTable>({{.id = "old"}});
    // Looked up once before the import, so an index that still served the old rows would show in
    // the lookups further down.
    ASSERT_NE(EnemyTable::GetRowById("old"), nullptr);
    // Column names lose their spaces and each later word is capitalised: "power level" finds
    // powerLevel. "Des 1" becomes Des1, which differs from des1 in its first letter and so matches
    // nothing. Each unknown column is reported once, not once for each row. The last line has nine
    // cells for seven columns.
    EnemyTable::ImportFromCsv(
        "id,type,power level,range,list reward,unknown column,Des 1\n"
        "enemy_1,Boss,5,\"{\"\"min\"\":1,\"\"max\"\":2}\",\"[\"\"coin\"\",\"\"gem\"\"]\",zzz,hello\n"
        "enemy_2,monster,seven,,,,\n"
        "enemy_3,,,,,,,extra,more\n");
    EXPECT_EQ(log.Texts(LogKind::Error),
              (std::vector<std::string>{
                  "Field unknownColumn not exist", "Field Des1 not exist",
                  "Field powerLevel có kiểu là int nhưng data để import lại không phải - rowInSheet: 3",
                  "CSV import: row 4 has 9 cells but the sheet has 7 columns; cells beyond the columns are "
                  "ignored"}));
    ASSERT_EQ(EnemyTable::Rows().size(), 3u);
    EXPECT_EQ(EnemyTable::GetRowById("old"), nullptr) << "all rows are replaced";
    const auto first = EnemyTable::GetRowById("enemy_1");
    ASSERT_NE(first, nullptr) << "the index is rebuilt";
    EXPECT_EQ(first->type, EnemyType::Boss);
    EXPECT_EQ(first->powerLevel, 5);
    EXPECT_FLOAT_EQ(first->range.max, 2.0f);
    EXPECT_EQ(first->listReward, (std::vector<std::string>{"coin", "gem"}));
    EXPECT_EQ(first->des1, "") << "a column that matches no field is ignored";
    EXPECT_EQ(EnemyTable::GetRowById("enemy_2")->powerLevel, 0) << "a failed cell keeps the default";
    EXPECT_EQ(EnemyTable::GetRowById("enemy_3")->type, EnemyType::Monster) << "empty cells are skipped";
}

TEST_F(CsvImportTest, OptionsChangeSeparatorQuoteAndNames) {
    engine::Ref<EnemyTable> table = MakeTable<EnemyTable>({});
    ImportFromCsvOption option;
    option.fieldSeparator = ';';
    option.quoteCharacter = '\'';
    // With this off the words are still capitalised but the space stays, so "power level" becomes
    // "power Level" and matches no field.
    option.removeWordSeparator = false;
    engine::LogCapture log;
    table->ImportFromCsvI("id;power level;des1\n'a;b';3;x\n", option);
    EXPECT_EQ(log.Texts(LogKind::Error), std::vector<std::string>{"Field power Level not exist"});
    // The separator inside the chosen quotes belongs to the cell, so the id is the whole of a;b.
    ASSERT_NE(table->GetRowByIdI("a;b"), nullptr);
    EXPECT_EQ(table->GetRowByIdI("a;b")->des1, "x");
}

TEST_F(CsvImportTest, TheColumnHookFoldsShapeColumnsIntoOneJsonField) {
    std::string sheet = "score threshold";
    std::string row = "100";
    // Builds the columns "shape 1" to "shape 16" with the cells 10 to 160.
    for (int shape = 1; shape <= 16; ++shape) {
        sheet += ",shape " + std::to_string(shape);
        row += "," + std::to_string(shape * 10);
    }
    engine::LogCapture log;
    HoldTable<ShapeRateTable>({});
    ShapeRateTable::ImportFromCsv(sheet + "\n" + row + "\n");
    // A shape column that was left over without a matching field would log a "not exist" error, so
    // an empty log also shows that the hook took them in.
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
    const auto found = ShapeRateTable::GetRowByIdWithLog(100);
    ASSERT_NE(found, nullptr);
    std::string expected = "[";
    for (int shape = 1; shape <= 16; ++shape) {
        // The rates are quoted because the hook passes the cells on as text: shape 1 gives
        // "rate":"10".
        expected += (shape > 1 ? "," : "") + std::string("{\"shapeId\":\"shape") + std::to_string(shape) +
                    "\",\"rate\":\"" + std::to_string(shape * 10) + "\"}";
    }
    EXPECT_EQ(found->listShapeRate, expected + "]");

    log.Clear();
    // This entry point takes cells that are already split and columns already named like the
    // fields. The text "raw" is stored as it is, since the target field is plain text.
    ShapeRateTable::ImportFromListCsvRow_Core({"scoreThreshold", "listShapeRate"}, {{"5", "raw"}});
    EXPECT_EQ(ShapeRateTable::GetRowById(5)->listShapeRate, "raw") << "the core import skips the hook";
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
}

TEST_F(CsvImportTest, AssetRowsAreDestroyedAndMadeAnew) {
    engine::Ref<EnemyAssetTable> table = engine::DataAsset::Create<EnemyAssetTable>();
    engine::Ref<EnemyAssetRow> oldRow = engine::DataAsset::Create<EnemyAssetRow>();
    oldRow->id = "enemy_2";
    // Differs from the 12 in the sheet, so the lookup after the import can tell the new row from
    // the old one with the same id.
    oldRow->powerLevel = 1;
    table->RowsI().push_back(oldRow);
    EnemyAssetTable::SetMain(table);
    ASSERT_EQ(EnemyAssetTable::GetRowById("enemy_2")->powerLevel, 1);

    // The sheet has no line break at its end, and the last row must still be read.
    EnemyAssetTable::ImportFromCsv("id,power level,des1\nenemy_2,12,first\nenemy_3,3,second");
    // The variable was never assigned again: a Ref compares equal to null once the asset it points
    // to is destroyed.
    EXPECT_EQ(oldRow, nullptr) << "the old row asset is destroyed";
    const engine::Ref<EnemyAssetRow> row = EnemyAssetTable::GetRowById("enemy_2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->powerLevel, 12);
    EXPECT_EQ(EnemyAssetTable::GetRowById("enemy_3")->des1, "second");

    // The row is destroyed without telling the table, so the lookup itself has to notice that its
    // row is gone.
    engine::DestroyImmediate(row);
    EXPECT_EQ(EnemyAssetTable::GetRowById("enemy_2"), nullptr) << "a destroyed row reads as none";
}

TEST_F(CsvImportTest, FixtureSheetsImportIntoEnumIdTables) {
    engine::LogCapture log;
    // Tables registered in memory, as a game would ship them empty and fill them in an authoring tool.
    engine::Resources::RegisterAsset("Database/Sample Bot", [] { return std::make_unique<BotTable>(); });
    engine::Resources::RegisterAsset("Database/Sample Rank Group",
                                     [] { return std::make_unique<RankGroupTable>(); });
    // Must come after the registration above, because no table was made the held one with SetMain.
    BotTable::ImportFromCsv(ReadFixture("csv/Sample Bot.csv"));
    RankGroupTable::ImportFromCsv(ReadFixture("csv/Sample Rank Group.csv"));
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();

    // A bot is found by two ids together, its rank group and a number. GetListRowById takes the
    // group alone, so Gold returns both Smith and Ace.
    const auto smith = BotTable::GetRowByIdWithLog(RankGroup::Gold, 1);
    ASSERT_NE(smith, nullptr);
    EXPECT_EQ(smith->botName, "Smith, Jr.");
    EXPECT_FLOAT_EQ(smith->trophyRate, 1.5f);
    EXPECT_EQ(smith->dailyActivity, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(smith->bonus.ToString(), "0.25");
    const auto ace = BotTable::GetRowById(RankGroup::Gold, 2);
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(ace->botName, "The \"Ace\"");
    EXPECT_EQ(ace->bonus.ToString(), "1000.50");
    EXPECT_EQ(BotTable::GetRowById(RankGroup::Silver, 1)->botName, "Nobody");
    EXPECT_EQ(BotTable::GetRowById(RankGroup::Platinum, 1)->botName, "Plat") << "an enum id given by number";
    EXPECT_EQ(BotTable::GetListRowById(RankGroup::Gold)->size(), 2u);

    const auto bronze = RankGroupTable::GetRowByIdWithLog(RankGroup::Bronze);
    ASSERT_NE(bronze, nullptr);
    EXPECT_EQ(bronze->linkCupIcon, "cup_bronze");
    EXPECT_EQ(bronze->tint, *HtmlColor::TryParse("#cd7f32")) << "a colour without \"#\"";
    EXPECT_EQ(RankGroupTable::GetRowById(RankGroup::Silver)->promoteCount, 8);
    // Looked up last, since the missing row logs an error on purpose and the check for an empty
    // log has to come before it.
    EXPECT_EQ(RankGroupTable::GetRowByIdWithLog(RankGroup::Ruby), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot find row with id: Ruby"));
}

TEST(JsonReaderDescribed, ReadsWholeValuesOrLeavesTheTargetUnchanged) {
    // Values that no case below produces, so a member that was left untouched would be recognised.
    Range range{4.0f, 5.0f};
    std::string error;
    EXPECT_TRUE(Nimbo::JsonReader::Read("{\"Min\": 1}", range, &error)) << error;
    EXPECT_EQ(Text(range), "1..0") << "a fresh value: members left out take the type's defaults";
    // min reads well before max fails, yet the target does not get the 2: the value is stored only
    // once the whole text has been read.
    EXPECT_FALSE(Nimbo::JsonReader::Read("{\"min\": 2, \"max\": \"x\"}", range, &error));
    EXPECT_EQ(error, "max: expected a number");
    EXPECT_EQ(Text(range), "1..0") << "unchanged after a failure";
    std::vector<Range> ranges;
    EXPECT_FALSE(Nimbo::JsonReader::Read("[{}, {\"min\": null}]", ranges, &error));
    // The error names the place by path, with elements counted from 0. The empty object before it
    // is valid, and null does not count as a number.
    EXPECT_EQ(error, "[1].min: expected a number");
    // Two hundred nested arrays for a target only two levels deep must end in an ordinary failure.
    std::string deep(200, '[');
    std::vector<std::vector<int>> nested;
    EXPECT_FALSE(Nimbo::JsonReader::Read(deep + std::string(200, ']'), nested, &error));
    EXPECT_FALSE(Nimbo::JsonReader::Read("not json", range, &error));
    EXPECT_EQ(error, "not valid JSON");
    Secret secret;
    EXPECT_TRUE(Nimbo::JsonReader::Read("{\"level_\": 3, \"mood_\": \"angry\"}", secret, &error)) << error;
    EXPECT_EQ(secret.Level(), 3);
    EXPECT_EQ(EnumName(secret.GetMood()), "Angry");
    float big = 0;
    // The error argument may be left out. 1e300 fits a double but is far above the largest float,
    // about 3.4e38, and the read still succeeds.
    EXPECT_TRUE(Nimbo::JsonReader::Read("1e300", big));
    EXPECT_TRUE(std::isinf(big)) << "beyond the float range reads as infinity";
}

}  // namespace
}  // namespace sample::test
