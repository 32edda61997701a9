#pragma once
// BotNameTable: the names generated racers may carry, resource "Database/Bot Name" (rows: BotNameRow, no
// ids), checked when it loads: an empty name and a name listed twice are logged (an empty name is never
// drawn; a repeated one counts once). Main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "data/tables/SoTable.h"

namespace BotNameSystem {

struct BotNameRow {
    std::string lastName;
};
NIMBO_RECORD(BotNameRow, lastName);

class BotNameTable : public Nimbo::DataTableSystem::SoTableSystem::SoTable<BotNameTable, BotNameRow> {
public:
    static constexpr std::string_view kMainPath = "Database/Bot Name";
    static constexpr const char* kNotEnoughNames = "Số lượng muốn random không thể lớn hơn số lượng có sẵn";
    static constexpr const char* kSlowDrawWarning =
        "Số lượng muốn random > 85% số lượng có sẵn có thể khiến random rất lâu";

    std::string MainPath() const override { return std::string(kMainPath); }
    engine::Ref<BotNameTable> LoadMain() override;

    // `quantity` distinct names in the order drawn, each draw uniform over the distinct names not yet
    // drawn (engine::Random). Throws std::runtime_error kNotEnoughNames, before drawing, when the table has
    // fewer rows, or fewer distinct names, than asked for; logs kSlowDrawWarning when the row count x 0.85
    // is below `quantity`, and draws all the same.
    static std::vector<std::string> GetRandomListLastName(int quantity);
    // The same over `table`.
    static std::vector<std::string> GetRandomListLastNameI(const BotNameTable& table, int quantity);

    // Logs each empty and each repeated name of `table`; the number of problems.
    static int CheckRows(const BotNameTable& table);
};

}  // namespace BotNameSystem
