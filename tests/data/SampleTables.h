/*
 * Supplies row types and the tables over them. Each row struct is followed by a record macro that
 * lists its fields by name. The matching table derives from a base that takes the table itself,
 * the row type and the id types as template arguments, gives the path of its data through
 * MainPath, and, where it has ids, reads them out of a row in GetRowId. ShapeRateTable also
 * reshapes the CSV columns before its rows are built, and KindsTable sits on the base without ids.
 */
#pragma once
// Sample tables of the data-table tests and the CSV fuzzer: the framework demo's shapes (plain rows, row
// assets, a column-folding hook), a row with every field kind, and id tables of one to four ids.
#include <cstdint>
#include <string>
#include <vector>

#include "data/csv/CsvDataTransformer_CombineColumn.h"
#include "data/tables/EnumNames.h"
#include "data/tables/RecordInfo.h"
#include "data/tables/SoTable.h"
#include "data/tables/SoTableFourId.h"
#include "data/tables/SoTableOneId.h"
#include "data/tables/SoTableThreeId.h"
#include "data/tables/SoTableTwoId.h"
#include "engine/DataAsset.h"
#include "engine/math/Color.h"
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

namespace sample {

using namespace Nimbo::DataTableSystem;
using namespace Nimbo::DataTableSystem::SoTableSystem;

enum class EnemyType { Monster = 0, Boss = 1 };
NIMBO_ENUM_NAMES(EnemyType, Monster, Boss);

// The values are single bits, so a combination such as Fire and Water (1 + 2 = 3) fits the type
// but has no enumerator and no name in the list below.
enum class Element : std::uint8_t { None = 0, Fire = 1, Water = 2, Earth = 4 };
NIMBO_ENUM_NAMES(Element, None, Fire, Water, Earth);

struct Range {
    float min = 0.0f;
    float max = 0.0f;
};
NIMBO_RECORD(Range, min, max);

// ---- the demo's tables

struct EnemyRow {
    std::string id{};
    EnemyType type = EnemyType::Monster;
    int powerLevel = 0;
    Range range{};
    std::vector<std::string> listReward{};
    std::string des1{};
    std::string des2{};
};
// The macro repeats the members by hand, so a member that is added or renamed above has to be
// changed here too.
NIMBO_RECORD(EnemyRow, id, type, powerLevel, range, listReward, des1, des2);

class EnemyTable : public SoTableOneId<EnemyTable, EnemyRow, std::string> {
public:
    std::string MainPath() const override { return "Nimbo/DataTableSystem Demo/Test"; }
    std::string GetRowId(const EnemyRow& row) const override { return row.id; }
};

// Rows that are data assets of their own.
class EnemyAssetRow : public engine::DataAsset {
public:
    std::string id{};
    EnemyType type = EnemyType::Monster;
    int powerLevel = 0;
    std::string des1{};
};
// Lists the four members declared here and, unlike NIMBO_RECORD_DERIVED further down, names no
// base, so nothing of engine::DataAsset is part of this list.
NIMBO_RECORD(EnemyAssetRow, id, type, powerLevel, des1);

class EnemyAssetTable : public SoTableOneId<EnemyAssetTable, EnemyAssetRow, std::string> {
public:
    std::string MainPath() const override { return "Nimbo/DataTableSystem Demo/Test So"; }
    std::string GetRowId(const EnemyAssetRow& row) const override { return row.id; }
};

// A sheet with one column per shape, folded into one JSON text column before the rows are built.
struct ShapeRateRow {
    int scoreThreshold = 0;
    std::string listShapeRate{};
};
NIMBO_RECORD(ShapeRateRow, scoreThreshold, listShapeRate);

class ShapeRateTable : public SoTableOneId<ShapeRateTable, ShapeRateRow, int> {
public:
    std::string MainPath() const override { return "Nimbo/DataTableSystem Demo/Test Combine"; }
    // The threshold itself is the id, so two rows with the same scoreThreshold have the same id.
    int GetRowId(const ShapeRateRow& row) const override { return row.scoreThreshold; }
    // Works through one parameter object: the sheet goes in, Combine writes its result into the
    // output lists of the same object, and these are handed on to the caller.
    void TransformCsvDataToImportI(const std::vector<std::string>& listFieldNameInput,
                                   const std::vector<CsvRow>& listCsvRowInput,
                                   std::vector<std::string>& listFieldNameOutput,
                                   std::vector<CsvRow>& listCsvRowOutput) override {
        CsvDataTransformer_CombineColumn::CombineParameters parameters{};
        parameters.inputListFieldName = listFieldNameInput;
        parameters.inputListCsvRow = listCsvRowInput;
        // Starts at 1 so that the column at index 0 stays outside the fold; the id,
        // scoreThreshold, needs a column of its own.
        parameters.fromColumnIndex = 1;
        parameters.toColumnIndex = 16;
        // Must be spelled like the member of ShapeRateRow, since the folded text is meant for that
        // field.
        parameters.alternateFieldName = "listShapeRate";
        parameters.jsonKeyForColumnName = "shapeId";
        parameters.jsonKeyForCellValue = "rate";
        CsvDataTransformer_CombineColumn::Combine(parameters);
        // Valid only after Combine has run; the lists can be moved because parameters ends with
        // this call.
        listFieldNameOutput = std::move(parameters.outputListFieldName);
        listCsvRowOutput = std::move(parameters.outputListCsvRow);
    }
};

// ---- every field kind, with a base type

struct KindsBase {
    int baseValue = 0;
    std::string shadowed = "base";
};
NIMBO_RECORD(KindsBase, baseValue, shadowed);

// Several defaults differ from zero or empty (text, letter, intValue, range, numbers), so a test
// can tell a field that was never set from one that was set to zero or to nothing.
struct KindsRow : KindsBase {
    std::string text = "default";
    char32_t letter = U'?';
    EnemyType type = EnemyType::Monster;
    Element element = Element::None;
    bool flag = false;
    std::uint8_t byteValue = 0;
    std::int8_t sbyteValue = 0;
    std::int16_t shortValue = 0;
    std::uint16_t ushortValue = 0;
    int intValue = -1;
    std::uint32_t uintValue = 0;
    std::int64_t longValue = 0;
    std::uint64_t ulongValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    runtime::Decimal decimalValue{};
    engine::Color tint = engine::Color::White();
    // Replaces the 0 and 0 that Range gives its own members.
    Range range{-1.0f, -1.0f};
    // The braces make a list holding the single number 7; parentheses would make seven zeros.
    std::vector<int> numbers{7};
    std::vector<Range> ranges{};
    runtime::BigInteger big{};
    // Hides the base member of the same name without replacing it. A fresh row holds two strings:
    // row.shadowed is "derived", while row.KindsBase::shadowed is still "base".
    std::string shadowed = "derived";
};
// Only the members KindsRow declares itself are listed; baseValue and the other shadowed are in
// the record of KindsBase, named as the second argument.
NIMBO_RECORD_DERIVED(KindsRow, KindsBase, text, letter, type, element, flag, byteValue, sbyteValue,
                     shortValue, ushortValue, intValue, uintValue, longValue, ulongValue, floatValue,
                     doubleValue, decimalValue, tint, range, numbers, ranges, big, shadowed);

class KindsTable : public SoTable<KindsTable, KindsRow> {
public:
    std::string MainPath() const override { return "Database/Sample Kinds"; }
};

// ---- id tables

enum class RankGroup { Bronze, Silver, Gold, Platinum, Diamond, Ruby, Legend };
NIMBO_ENUM_NAMES(RankGroup, Bronze, Silver, Gold, Platinum, Diamond, Ruby, Legend);

struct RankGroupRow {
    RankGroup rankGroup = RankGroup::Bronze;
    std::string linkCupIcon{};
    int promoteCount = 0;
    engine::Color tint = engine::Color::White();
};
NIMBO_RECORD(RankGroupRow, rankGroup, linkCupIcon, promoteCount, tint);

class RankGroupTable : public SoTableOneId<RankGroupTable, RankGroupRow, RankGroup> {
public:
    std::string MainPath() const override { return "Database/Sample Rank Group"; }
    // A row whose rankGroup was never set has the default Bronze, and so the same id as a real
    // Bronze row.
    RankGroup GetRowId(const RankGroupRow& row) const override { return row.rankGroup; }
};

struct BotRow {
    RankGroup rankGroup = RankGroup::Bronze;
    int botId = 0;
    std::string botName{};
    float trophyRate = 1.0f;
    std::vector<int> dailyActivity{};
    runtime::Decimal bonus{};
};
NIMBO_RECORD(BotRow, rankGroup, botId, botName, trophyRate, dailyActivity, bonus);

class BotTable : public SoTableTwoId<BotTable, BotRow, RankGroup, int> {
public:
    std::string MainPath() const override { return "Database/Sample Bot"; }
    // Both ids go out through references, so both have to be assigned. The pair counts as a whole:
    // botId 5 in Silver and botId 5 in Gold are different ids.
    void GetRowId(const BotRow& row, RankGroup& id1, int& id2) const override {
        id1 = row.rankGroup;
        id2 = row.botId;
    }
};

struct CellRow {
    std::string sheet{};
    int x = 0;
    int y = 0;
    int layer = 0;
    std::string value{};
};
NIMBO_RECORD(CellRow, sheet, x, y, layer, value);

// Leaves layer out of the ids: two cells at sheet "A", x 1, y 2 on layers 0 and 1 give the same
// three ids here, but different ones in CellTable4.
class CellTable3 : public SoTableThreeId<CellTable3, CellRow, std::string, int, int> {
public:
    std::string MainPath() const override { return "Database/Sample Cell3"; }
    void GetRowId(const CellRow& row, std::string& id1, int& id2, int& id3) const override {
        id1 = row.sheet;
        id2 = row.x;
        id3 = row.y;
    }
};

class CellTable4 : public SoTableFourId<CellTable4, CellRow, std::string, int, int, int> {
public:
    std::string MainPath() const override { return "Database/Sample Cell4"; }
    // The last three ids are all int, so swapping two of them would still compile; the order has
    // to stay x, y, layer.
    void GetRowId(const CellRow& row, std::string& id1, int& id2, int& id3, int& id4) const override {
        id1 = row.sheet;
        id2 = row.x;
        id3 = row.y;
        id4 = row.layer;
    }
};

}  // namespace sample
