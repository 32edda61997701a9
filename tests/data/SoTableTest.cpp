// Data tables: lookups by one to four ids with and without logs, list order, index life cycle, repeated
// ids, the held asset and its loading, and the stored table files.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "tests/data/DataTableFixture.h"

namespace sample::test {
namespace {

using engine::LogKind;

// Key gives a row the short text by which the expectations name it, and Describe picks the
// overload by row type. A row type newly passed to Describe needs its own overload, placed above
// the templates so that their name lookup finds it.
std::string Key(const EnemyRow& row) {
    return row.id;
}
// These rows are found by two ids, so both go into the text: rank group Gold with botId 2 reads
// "Gold/2".
std::string Key(const BotRow& row) {
    return EnumName(row.rankGroup) + "/" + std::to_string(row.botId);
}
std::string Key(const CellRow& row) {
    return row.value;
}
std::string Key(const RankGroupRow& row) {
    return EnumName(row.rankGroup);
}

// Takes any reference that can be tested and dereferenced. A null one becomes "none", so found and
// missing rows compare as plain text and a failed check prints something readable.
template <class RowRef>
std::string Describe(const RowRef& row) {
    return row ? Key(*row) : "none";
}
// Keeps the order of the list, which lets a case check order and content in one comparison. An
// empty list gives "[]", not "none".
template <class RowRef>
std::string Describe(const std::vector<RowRef>& rows) {
    std::string text = "[";
    // The text starts as "[" with size 1, so the first row gets no space before it and each later
    // one does, as in "[Silver Bronze]".
    for (const RowRef& row : rows) text += (text.size() > 1 ? " " : "") + Describe(row);
    return text + "]";
}
// Keeps a missing list ("none") apart from a list without rows ("[]"), a difference the cases
// below rely on. It stands after the vector form because it hands the list on to it.
template <class RowRef>
std::string Describe(const std::optional<std::vector<RowRef>>& rows) {
    return rows ? Describe(*rows) : "none";
}
// A map of the index: its keys in order, or none.
template <class Map>
requires requires(const Map& m) {
    // Limits this overload to pointers whose target has Count(). Pointers to other things fall
    // back to the row form above.
    m.Count();
}
std::string Describe(const Map* map) {
    if (map == nullptr) return "none";
    std::string text = "{";
    // Only the keys are printed. For a nested index that means the ids of the outermost level: the
    // three-id map under "s" reads "{1 2}", its x values, with nothing about the levels below.
    for (const auto& entry : *map) text += (text.size() > 1 ? " " : "") + FormatId(entry.first);
    return text + "}";
}

// One row of a lookup table. The lookup is stored as a callable, not as a result, so that it runs
// inside the log capture that RunCases opens for it.
struct LookupCase {
    const char* label;
    std::function<std::string()> lookup;
    std::string expected;
    std::string error;  // the one error logged, or empty for none
};

// Runs the cases in order against the tables the caller has already held. The checks are EXPECT,
// so one failing case does not hide the ones after it, and the label tells which case failed.
void RunCases(const std::vector<LookupCase>& cases) {
    for (const LookupCase& c : cases) {
        // A new capture for each case keeps an error logged by one lookup from being counted
        // against the next.
        engine::LogCapture log;
        EXPECT_EQ(c.lookup(), c.expected) << c.label;
        const std::vector<std::string> errors = log.Texts(LogKind::Error);
        // The whole list of errors is compared, so a second error fails the case just as a wrong
        // text does. An empty expected error demands that no error is logged. Warnings are not
        // looked at here.
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.label;
    }
}

class SoTableTest : public DataTableTest {};

// The silent and the logging lookup both answer none for a missing id; they differ in the error
// alone. Enum ids appear in that error by name, so Gold is reported as "Gold" and not as a number.
TEST_F(SoTableTest, OneIdLookups) {
    HoldTable<EnemyTable>({{.id = "a", .powerLevel = 5}, {.id = "b", .powerLevel = 7}});
    // Both the row list and the index keys must come back as Silver, Bronze, the order given here.
    HoldTable<RankGroupTable>({{.rankGroup = RankGroup::Silver}, {.rankGroup = RankGroup::Bronze}});
    RunCases({
        {"found", [] { return Describe(EnemyTable::GetRowById("b")); }, "b", ""},
        {"missing, silent", [] { return Describe(EnemyTable::GetRowById("c")); }, "none", ""},
        {"missing, logged", [] { return Describe(EnemyTable::GetRowByIdWithLog("c")); }, "none",
         "Cannot find row with id: c"},
        {"enum id found", [] { return Describe(RankGroupTable::GetRowByIdWithLog(RankGroup::Bronze)); },
         "Bronze", ""},
        {"enum id logged by name",
         [] { return Describe(RankGroupTable::GetRowByIdWithLog(RankGroup::Gold)); }, "none",
         "Cannot find row with id: Gold"},
        {"rows in asset order", [] { return Describe(RankGroupTable::Rows()); }, "[Silver Bronze]", ""},
        {"index keys in row order", [] { return Describe(&RankGroupTable::DictRow()); }, "{Silver Bronze}",
         ""},
    });
}

// The error names the level at which the search stopped: Ruby has no rows, so Id1 is reported,
// while Gold exists without botId 9, so Id2 is.
TEST_F(SoTableTest, TwoIdLookups) {
    // The Gold rows come as 2 then 1 with a Silver row between them. The list "[Gold/2 Gold/1]"
    // and the map "{2 1}" therefore show first-seen order rather than sorting by botId.
    HoldTable<BotTable>({{.rankGroup = RankGroup::Gold, .botId = 2},
                         {.rankGroup = RankGroup::Silver, .botId = 1},
                         {.rankGroup = RankGroup::Gold, .botId = 1}});
    RunCases({
        {"found", [] { return Describe(BotTable::GetRowById(RankGroup::Gold, 1)); }, "Gold/1", ""},
        {"missing id2, silent", [] { return Describe(BotTable::GetRowById(RankGroup::Gold, 9)); }, "none",
         ""},
        {"missing id2, logged", [] { return Describe(BotTable::GetRowByIdWithLog(RankGroup::Gold, 9)); },
         "none", "Id2 not exist: 9"},
        {"missing id1, logged", [] { return Describe(BotTable::GetRowByIdWithLog(RankGroup::Ruby, 1)); },
         "none", "Id1 not exist: Ruby"},
        {"list under id1 in table order", [] { return Describe(BotTable::GetListRowById(RankGroup::Gold)); },
         "[Gold/2 Gold/1]", ""},
        {"list of a missing id1 is none", [] { return Describe(BotTable::GetListRowById(RankGroup::Ruby)); },
         "none", ""},
        {"list of a missing id1, logged",
         [] { return Describe(BotTable::GetListRowByIdWithLog(RankGroup::Ruby)); }, "none",
         "Id1 not exist: Ruby"},
        {"map under id1", [] { return Describe(BotTable::GetDictRowById(RankGroup::Gold)); }, "{2 1}", ""},
        {"map of a missing id1, logged",
         [] { return Describe(BotTable::GetDictRowByIdWithLog(RankGroup::Legend)); }, "none",
         "Id1 not exist: Legend"},
        {"whole index", [] { return Describe(&BotTable::DictRow()); }, "{Gold Silver}", ""},
    });
}

TEST_F(SoTableTest, ThreeIdLookups) {
    // s21 stands before s12 on purpose of order: the list under "s" walks the index, finishing x =
    // 1 (s11, s12) before x = 2 (s21), so it differs from the asset order. The "t" row must stay
    // out of it.
    HoldTable<CellTable3>({{.sheet = "s", .x = 1, .y = 1, .value = "s11"},
                           {.sheet = "s", .x = 2, .y = 1, .value = "s21"},
                           {.sheet = "s", .x = 1, .y = 2, .value = "s12"},
                           {.sheet = "t", .x = 1, .y = 1, .value = "t11"}});
    RunCases({
        {"found", [] { return Describe(CellTable3::GetRowById("s", 1, 2)); }, "s12", ""},
        {"missing id3, logged", [] { return Describe(CellTable3::GetRowByIdWithLog("s", 1, 5)); }, "none",
         "Id3 not exist: 5"},
        {"missing id2, logged", [] { return Describe(CellTable3::GetRowByIdWithLog("s", 7, 1)); }, "none",
         "Id2 not exist: 7"},
        {"map under id1", [] { return Describe(CellTable3::GetDictRowById("s")); }, "{1 2}", ""},
        {"map under id1 and id2", [] { return Describe(CellTable3::GetDictRowById("s", 1)); }, "{1 2}", ""},
        {"map of a missing id1, logged", [] { return Describe(CellTable3::GetDictRowByIdWithLog("u")); },
         "none", "Id1 not exist: u"},
        {"map of a missing id2, logged", [] { return Describe(CellTable3::GetDictRowByIdWithLog("s", 3)); },
         "none", "Id2 not exist: 3"},
        {"list under id1: outer maps first", [] { return Describe(CellTable3::GetListRowById("s")); },
         "[s11 s12 s21]", ""},
        {"list under id1 and id2", [] { return Describe(CellTable3::GetListRowById("s", 1)); }, "[s11 s12]",
         ""},
        {"list of a missing id1 is none", [] { return Describe(CellTable3::GetListRowById("u")); }, "none",
         ""},
    });
}

// Lists behave differently here than with two or three ids: missing ids give an empty list "[]"
// instead of none. The fourth id is looked up with Find in the map under the first three; that
// case dereferences the map directly, so its rows "a" and "b" must stay in the table.
TEST_F(SoTableTest, FourIdLookups) {
    HoldTable<CellTable4>({{.sheet = "s", .x = 1, .y = 1, .layer = 0, .value = "a"},
                           {.sheet = "s", .x = 1, .y = 1, .layer = 1, .value = "b"},
                           {.sheet = "s", .x = 1, .y = 2, .layer = 0, .value = "c"},
                           {.sheet = "s", .x = 2, .y = 1, .layer = 0, .value = "d"}});
    RunCases({
        {"map under three ids", [] { return Describe(CellTable4::GetDictRowById("s", 1, 1)); }, "{0 1}", ""},
        {"missing id3, logged", [] { return Describe(CellTable4::GetDictRowByIdWithLog("s", 1, 9)); }, "none",
         "Id3 not exist: 9"},
        {"missing id1, logged", [] { return Describe(CellTable4::GetDictRowByIdWithLog("u", 1, 1)); }, "none",
         "Id1 not exist: u"},
        {"map under two ids", [] { return Describe(CellTable4::GetDictRowById("s", 1)); }, "{1 2}", ""},
        {"list under id1", [] { return Describe(CellTable4::GetListRowById("s")); }, "[a b c d]", ""},
        {"list under two ids", [] { return Describe(CellTable4::GetListRowById("s", 1)); }, "[a b c]", ""},
        {"list under three ids", [] { return Describe(CellTable4::GetListRowById("s", 2, 1)); }, "[d]", ""},
        {"list of missing ids is empty", [] { return Describe(CellTable4::GetListRowById("s", 5)); }, "[]",
         ""},
        {"fourth id from the map", [] { return Describe(*CellTable4::GetDictRowById("s", 1, 1)->Find(1)); },
         "b", ""},
    });
}

// The index is built at the first lookup and then kept. Replacing the rows changes what Rows()
// returns at once, but lookups go on answering from the old index until UpdateAfterListRowChange
// is called.
TEST_F(SoTableTest, IndexFollowsRowChangesOnlyAfterUpdate) {
    HoldTable<EnemyTable>({{.id = "old"}});
    EXPECT_EQ(Describe(EnemyTable::GetRowById("old")), "old") << "the first lookup builds the index";

    // The new row shares no id with the old one, so each lookup shows plainly which of the two row
    // lists answered.
    EnemyTable::RowList replacement{std::make_shared<EnemyRow>(EnemyRow{.id = "new"})};
    EnemyTable::SetListRow(replacement);
    EXPECT_EQ(Describe(EnemyTable::Rows()), "[new]");
    EXPECT_EQ(Describe(EnemyTable::GetRowById("old")), "old") << "the built index still answers";
    EXPECT_EQ(Describe(EnemyTable::GetRowById("new")), "none");

    EnemyTable::UpdateAfterListRowChange();
    EXPECT_EQ(Describe(EnemyTable::GetRowById("old")), "none");
    EXPECT_EQ(Describe(EnemyTable::GetRowById("new")), "new");
}

TEST_F(SoTableTest, RepeatedIdsKeepTheFirstRowAndIndexTheRest) {
    // The capture opens before the tables are held and looked up, so the messages about repeated
    // ids land in it. They are compared as an ordered list, with the enemy table first because it
    // is used first.
    engine::LogCapture log;
    HoldTable<EnemyTable>({{.id = "a", .powerLevel = 1},
                           {.id = "b", .powerLevel = 2},
                           {.id = "a", .powerLevel = 3},
                           {.id = "c", .powerLevel = 4}});
    HoldTable<BotTable>({{.rankGroup = RankGroup::Gold, .botId = 1, .botName = "first"},
                         {.rankGroup = RankGroup::Gold, .botId = 1, .botName = "second"}});
    EXPECT_EQ(EnemyTable::GetRowById("a")->powerLevel, 1);
    EXPECT_EQ(Describe(EnemyTable::GetRowById("c")), "c") << "rows after the repeat are indexed";
    EXPECT_EQ(BotTable::GetRowById(RankGroup::Gold, 1)->botName, "first");
    EXPECT_EQ(Describe(EnemyTable::Rows()), "[a b a c]") << "the row list itself is untouched";
    EXPECT_EQ(
        log.Texts(LogKind::Error),
        (std::vector<std::string>{
            "Table \"Nimbo/DataTableSystem Demo/Test\": the row at index 2 repeats the id a of an earlier "
            "row and is left out of the index; the first row keeps the id",
            "Table \"Database/Sample Bot\": the row at index 1 repeats the id (Gold, 1) of an earlier row "
            "and is left out of the index; the first row keeps the id"}));
    // Clearing the log lets the next lookup prove that the repeats are not reported again.
    log.Clear();
    EXPECT_EQ(Describe(EnemyTable::GetRowById("b")), "b");
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << "the index is built once";
}

TEST_F(SoTableTest, NoneRowsStayOutOfTheIndex) {
    engine::LogCapture log;
    engine::Ref<EnemyTable> table = HoldTable<EnemyTable>({{.id = "a"}});
    // The null row is added before the first lookup, since an index already built would not notice
    // it. It takes index 1, the position the warning names.
    table->RowsI().push_back(nullptr);
    EXPECT_EQ(Describe(EnemyTable::GetRowById("a")), "a");
    EXPECT_TRUE(
        log.Contains(LogKind::Warning,
                     "Table \"Nimbo/DataTableSystem Demo/Test\": the row at index 1 is none (empty or "
                     "destroyed) and is left out of the index"))
        << log.Dump();
}

TEST_F(SoTableTest, SetMainSwitchesToTheOtherAssetsOwnIndex) {
    engine::Ref<EnemyTable> first = HoldTable<EnemyTable>({{.id = "a"}});
    EXPECT_EQ(Describe(EnemyTable::GetRowById("a")), "a");
    engine::Ref<EnemyTable> second = MakeTable<EnemyTable>({{.id = "z"}});
    EnemyTable::SetMain(second);
    EXPECT_EQ(EnemyTable::Main(), second);
    EXPECT_EQ(Describe(EnemyTable::GetRowById("a")), "none");
    EXPECT_EQ(Describe(EnemyTable::GetRowById("z")), "z");
    EXPECT_EQ(Describe(first->GetRowByIdI("a")), "a") << "instance forms work on their own table";
}

TEST_F(SoTableTest, CopiesHoldTheirOwnRowsAndIndex) {
    engine::Ref<EnemyTable> original = MakeTable<EnemyTable>({{.id = "a", .powerLevel = 1}});
    // This lookup builds the original's index before the copy is made. A copy sharing that index
    // would answer with the original's row and power level 1 instead of 9.
    EXPECT_EQ(Describe(original->GetRowByIdI("a")), "a");
    engine::Ref<EnemyTable> copy = engine::DataAsset::Copy(*original);
    copy->RowsI().front()->powerLevel = 9;
    EXPECT_EQ(original->GetRowByIdI("a")->powerLevel, 1) << "plain rows are copied";
    EXPECT_EQ(copy->GetRowByIdI("a")->powerLevel, 9) << "the copy builds its own index";
}

// No table file exists at first, so each access tries to load and fails. The caller gets the empty
// answer of that form: a null row, an empty list or map, or nullopt.
TEST_F(SoTableTest, FailedLoadsAnswerNoneAndRetry) {
    engine::LogCapture log;
    EXPECT_EQ(EnemyTable::Main(), nullptr);
    EXPECT_TRUE(EnemyTable::Rows().empty());
    EXPECT_EQ(EnemyTable::GetRowByIdWithLog("a"), nullptr);
    EXPECT_TRUE(EnemyTable::DictRow().IsEmpty());
    EXPECT_EQ(BotTable::GetListRowById(RankGroup::Gold), std::nullopt);
    EXPECT_TRUE(CellTable4::GetListRowById("s").empty());
    EnemyTable::ImportFromCsv("id\na");
    // Seven accesses above, seven errors: Main, Rows, GetRowByIdWithLog, DictRow, the two list
    // lookups and the CSV import. An access added above raises both counts. The second count also
    // shows that GetRowByIdWithLog does not add its own "Cannot find row" error when the table
    // itself is missing.
    EXPECT_EQ(log.Count(LogKind::Error, "Load main table failed!"), 7u) << log.Dump();
    EXPECT_EQ(log.CountKind(LogKind::Error), 7u) << "nothing but the load failure is logged" << log.Dump();

    // A failed load is not remembered, so writing the file is enough for the next access to
    // succeed.
    WriteResource("Nimbo/DataTableSystem Demo/Test.json", R"({"rows": [{"id": "a"}]})");
    EXPECT_EQ(Describe(EnemyTable::GetRowById("a")), "a") << "the next access loads";
}

TEST_F(SoTableTest, ADestroyedAssetIsLoadedAfresh) {
    WriteResource("Nimbo/DataTableSystem Demo/Test.json", R"({"rows": [{"id": "a"}]})");
    engine::Ref<EnemyTable> first = EnemyTable::Main();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EnemyTable::Main(), first) << "held while it lives";
    // `first` still refers to the destroyed asset afterwards, which lets the check below show that
    // Main() returned a different object.
    engine::DestroyImmediate(first);
    engine::Ref<EnemyTable> second = EnemyTable::Main();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Describe(EnemyTable::GetRowById("a")), "a");
}

TEST_F(SoTableTest, ShippedTableFilesLoadThroughResources) {
    engine::LogCapture log;
    // From here on the tables come from the stored fixture files, so the values expected below
    // must change together with those files.
    engine::Resources::SetRoot(kFixtures / "resources");
    // ASSERT rather than EXPECT, because the lines after it use the table's rows. The captured log
    // tells why a load failed.
    ASSERT_NE(RankGroupTable::Main(), nullptr) << log.Dump();
    EXPECT_EQ(Describe(RankGroupTable::Rows()), "[Bronze Silver Gold Legend]");
    const auto gold = RankGroupTable::GetRowByIdWithLog(RankGroup::Gold);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->linkCupIcon, "cup_gold");
    EXPECT_EQ(gold->promoteCount, 5);
    EXPECT_EQ(gold->tint, (engine::Color{1.0f, 0.8f, 0.0f, 1.0f}));
    EXPECT_EQ(RankGroupTable::GetRowById(RankGroup::Legend)->promoteCount, 0) << "left out: the default";

    ASSERT_NE(KindsTable::Main(), nullptr) << log.Dump();
    ASSERT_EQ(KindsTable::Rows().size(), 2u);
    const KindsRow& row = *KindsTable::Rows().front();
    EXPECT_EQ(row.text, "hello");
    EXPECT_EQ(row.letter, U'\u00e9');
    EXPECT_EQ(row.type, EnemyType::Boss);
    EXPECT_EQ(row.element, static_cast<Element>(5));
    EXPECT_TRUE(row.flag);
    EXPECT_EQ(row.byteValue, 255);
    EXPECT_EQ(row.sbyteValue, -128);
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so a
    // plain negated literal would have a wider type.
    EXPECT_EQ(row.intValue, -2147483647 - 1);
    // The largest 64-bit unsigned value. A reader that passed it through a double would lose the
    // exact digits.
    EXPECT_EQ(row.ulongValue, 18446744073709551615u);
    EXPECT_FLOAT_EQ(row.floatValue, 0.25f);
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(row.doubleValue)) << "\"NaN\" as a text";
    EXPECT_EQ(row.decimalValue.ToString(), "1.50") << "an exact decimal text keeps its scale";
    EXPECT_EQ(row.tint, (engine::Color{0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(row.range.max, 2.5f);
    EXPECT_EQ(row.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(row.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(row.ranges[1].min, 3.0f);
    EXPECT_EQ(row.baseValue, 4) << "fields of the base type";
    const KindsRow& defaults = *KindsTable::Rows().back();
    EXPECT_EQ(defaults.text, "default");
    EXPECT_EQ(defaults.numbers, (std::vector<int>{7}));
    EXPECT_EQ(log.CountKind(LogKind::Error) + log.CountKind(LogKind::Warning), 0u) << log.Dump();
}

TEST_F(SoTableTest, MalformedTableFilesAreRefusedWithTheirPlace) {
    // One file text with its outcome. `error` holds just the place and the reason; the loop adds
    // the table name before it and the refusal after it. `warning` has a default, so cases without
    // one leave it out.
    struct Case {
        const char* label;
        const char* file;
        std::string error;  // substring of the table's error; empty: the file loads
        std::string warning = {};
    };
    // Places count from zero: in `[{}, 5]` the empty object is accepted and the 5 is reported as
    // rows[1]. Numbers are not rounded or clamped: 3000000000 exceeds the largest int, 2147483647,
    // and 1.5 is no whole number, so both files are refused.
    const Case cases[] = {
        {"not JSON", "{\"rows\": [", "the file is not valid JSON"},
        {"not an object", "[1, 2]", "the file is not a JSON object"},
        {"no rows", "{\"row\": []}", "the file has no \"rows\" array"},
        {"a row that is not an object", "{\"rows\": [{}, 5]}", "rows[1]: expected an object"},
        {"a text where a number belongs", "{\"rows\": [{\"powerLevel\": \"5\"}]}",
         "rows[0].powerLevel: expected a whole number in the range of int"},
        {"a number out of range", "{\"rows\": [{\"powerLevel\": 3000000000}]}",
         "rows[0].powerLevel: expected a whole number in the range of int"},
        {"a fraction for a whole number", "{\"rows\": [{\"powerLevel\": 1.5}]}",
         "rows[0].powerLevel: expected a whole number in the range of int"},
        {"an unknown enum name", "{\"rows\": [{\"type\": \"Dragon\"}]}",
         "rows[0].type: expected a value of EnemyType (a name or a number)"},
        {"a nested value", "{\"rows\": [{\"range\": {\"min\": true}}]}",
         "rows[0].range.min: expected a number"},
        {"a list element", "{\"rows\": [{\"listReward\": [\"a\", 1]}]}",
         "rows[0].listReward[1]: expected a text"},
        {"unknown members warn and load", "{\"rows\": [{\"id\": \"a\", \"powr\": 1}], \"note\": 1}", "",
         "Table \"Nimbo/DataTableSystem Demo/Test\": rows[0].powr matches no field; the member is ignored"},
        {"member names in any letter case", "{\"rows\": [{\"ID\": \"a\", \"PowerLevel\": 2}]}", ""},
    };
    for (const Case& c : cases) {
        // A table that loaded in an earlier case would stay held and answer in place of the new
        // file, so the engine is reset before each file is written.
        ResetEngine();
        engine::LogCapture log;
        WriteResource("Nimbo/DataTableSystem Demo/Test.json", c.file);
        // Main() is what triggers the load, so it has to come after the file is written and while
        // the capture is open.
        const bool loaded = EnemyTable::Main() != nullptr;
        EXPECT_EQ(loaded, c.error.empty()) << c.label << "\n" << log.Dump();
        if (!c.error.empty()) {
            EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "Table \"Nimbo/DataTableSystem Demo/Test\": " +
                                                                  c.error + "; the table file is refused"))
                << c.label << "\n"
                << log.Dump();
            // A refused file logs two errors: the one with the place and reason, and the general
            // load failure.
            EXPECT_TRUE(log.Contains(LogKind::Error, "Load main table failed!")) << c.label;
        } else {
            // Each case that is meant to load must therefore contain a row with the id "a".
            EXPECT_EQ(Describe(EnemyTable::GetRowById("a")), "a") << c.label;
            EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << c.label << "\n" << log.Dump();
        }
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(LogKind::Warning, c.warning)) << c.label << log.Dump();
        }
    }
}

}  // namespace
}  // namespace sample::test
