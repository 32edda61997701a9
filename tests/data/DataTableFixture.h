#pragma once
// Shared fixture of the data-table tests: a fresh engine (EngineFixture.h), tables built in code, and
// resource files written to the test's resource folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/LogCapture.h"
#include "engine/Ref.h"
#include "tests/data/SampleTables.h"
#include "tests/engine/EngineFixture.h"

namespace sample::test {

inline const std::filesystem::path kFixtures = NIMBO_DATA_FIXTURES;

inline std::string ReadFixture(const std::string& relative) {
    std::ifstream in(kFixtures / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataTableTest : public engine::test::EngineTest {
protected:
    // A new table asset holding copies of `rows`, in that order.
    template <class Table>
    static engine::Ref<Table> MakeTable(const std::vector<typename Table::Row>& rows) {
        engine::Ref<Table> table = engine::DataAsset::Create<Table>();
        typename Table::RowList list;
        for (const auto& row : rows) list.push_back(std::make_shared<typename Table::Row>(row));
        table->SetListRowI(std::move(list));
        return table;
    }
    // Makes a table of `rows` the class's held asset.
    template <class Table>
    static engine::Ref<Table> HoldTable(const std::vector<typename Table::Row>& rows) {
        engine::Ref<Table> table = MakeTable<Table>(rows);
        Table::SetMain(table);
        return table;
    }

    void WriteResource(const std::string& relative, const std::string& text) {
        const auto path = config_.resourcesRoot / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

}  // namespace sample::test
