#include "data/tables/TableFile.h"

#include <optional>
#include <string>

#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "engine/Log.h"

namespace Nimbo::DataTableSystem {

bool TableFile::ReadRows(std::string_view bytes, const RecordInfo& rowInfo, std::string_view tableName,
                         const std::function<void*()>& addRow) {
    const auto refuse = [&](std::string_view why) {
        engine::Log::Error(
            engine::Concat({"Table \"", tableName, "\": ", why, "; the table file is refused"}));
        return false;
    };
    const std::optional<runtime::Json> document = runtime::Json::Parse(bytes);
    if (!document) return refuse("the file is not valid JSON");
    if (!document->IsObject()) return refuse("the file is not a JSON object");
    const runtime::Json* rows = document->Find("rows");
    if (rows == nullptr || !rows->IsArray()) return refuse("the file has no \"rows\" array");

    JsonReader reader;
    reader.OnUnknownMember([&](std::string_view path, std::string_view /*member*/) {
        engine::Log::Warning(engine::Concat(
            {"Table \"", tableName, "\": ", path, " matches no field; the member is ignored"}));
    });
    for (std::size_t i = 0; i < rows->Size(); ++i) {
        const std::string where = "rows[" + std::to_string(i) + "]";
        void* row = addRow();
        if (row == nullptr) return refuse(where + ": the row could not be made");
        if (!reader.DescribedRecord(rows->Items()[i], where, rowInfo, row)) return refuse(reader.Error());
    }
    return true;
}

}  // namespace Nimbo::DataTableSystem
