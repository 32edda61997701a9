// Outside CSV text through the data-table import: the tokenizer, the column fold, every cell conversion
// (plain and asset rows, one- and two-id indexes with repeated ids) and the table-file reader. Every
// input must be taken or logged cleanly, never crash, and leave indexes that answer for the rows held.
//
// The first byte picks the options: separator and quote, trim and name rules, and whether a header
// naming every field of the all-kinds row comes first (so that cells reach their converters).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "tests/data/SampleTables.h"

namespace {

using namespace sample;

constexpr std::string_view kKindsHeader =
    "text,letter,type,element,flag,byteValue,sbyteValue,shortValue,ushortValue,intValue,uintValue,longValue,"
    "ulongValue,floatValue,doubleValue,decimalValue,tint,range,numbers,ranges,big,shadowed,baseValue\n";

template <class Table>
void CheckIndex(Table& table) {
    // Every row the index holds is one of the table's rows.
    for (const auto& entry : table.DictRowI()) {
        if (entry.second == nullptr) continue;
        bool held = false;
        for (const auto& row : table.RowsI()) held = held || row == entry.second;
        if (!held) std::abort();
    }
}

template <class... Refs>
void DestroyAll(const Refs&... assets) {
    (engine::DestroyImmediate(assets), ...);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    const auto root = std::filesystem::temp_directory_path() / "nimbo-fuzz-data-csv";
    engine::EngineConfig config;
    config.dataPath = root / "data";
    config.resourcesRoot = root / "resources";
    engine::Engine::Reset(config);
    // A subscriber keeps the logged errors off stderr.
    static const engine::LogSubscription kQuiet = engine::Log::Subscribe([](const engine::LogEntry&) {});
    (void)kQuiet;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

    static constexpr char kSeparators[] = {',', ';', '\t', '"'};
    ImportFromCsvOption option;
    option.fieldSeparator = kSeparators[flags & 3u];
    option.quoteCharacter = (flags & 4u) != 0 ? '\'' : '"';
    option.trimField = (flags & 8u) == 0;
    option.upperCaseAfterWordSeparator = (flags & 16u) == 0;
    option.removeWordSeparator = (flags & 32u) == 0;
    const std::string text =
        (flags & 64u) != 0 ? std::string(kKindsHeader) + std::string(body) : std::string(body);

    const engine::Ref<KindsTable> kinds = engine::DataAsset::Create<KindsTable>();
    kinds->ImportFromCsvI(text, option);

    const engine::Ref<EnemyTable> enemies = engine::DataAsset::Create<EnemyTable>();
    enemies->ImportFromCsvI(text, option);
    CheckIndex(*enemies);
    if (!enemies->RowsI().empty()) (void)enemies->GetRowByIdWithLogI(enemies->RowsI().front()->id);

    const engine::Ref<EnemyAssetTable> assets = engine::DataAsset::Create<EnemyAssetTable>();
    assets->ImportFromCsvI(text, option);
    assets->ImportFromCsvI(text, option);  // destroys the first import's row assets
    CheckIndex(*assets);

    const engine::Ref<BotTable> bots = engine::DataAsset::Create<BotTable>();
    bots->ImportFromCsvI(text, option);
    for (const auto& row : bots->RowsI()) {
        if (bots->GetRowByIdI(row->rankGroup, row->botId) == nullptr) std::abort();
    }

    const engine::Ref<ShapeRateTable> shapes = engine::DataAsset::Create<ShapeRateTable>();
    shapes->ImportFromCsvI(text, option);

    // The same bytes as a stored table file.
    const engine::Ref<EnemyTable> stored = engine::DataAsset::Create<EnemyTable>();
    (void)stored->ReadTableFileI(body);

    for (const auto& row : assets->RowsI()) engine::DestroyImmediate(row);
    DestroyAll(kinds, enemies, assets, bots, shapes, stored);
    engine::Engine::Instance().Step(0.02);  // frees what was destroyed
    return 0;
}
