#include "data/tables/TableFile.h"

#include <string>

#include "data/tables/detail/JsonValueReader.h"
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
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return refuse("the file is not valid JSON");
    if (!document.is_object()) return refuse("the file is not a JSON object");
    const auto rows = document.find("rows");
    if (rows == document.end() || !rows->is_array()) return refuse("the file has no \"rows\" array");

    detail::JsonReadContext context;
    context.onUnknownMember = [&](std::string_view path, std::string_view /*member*/) {
        engine::Log::Warning(engine::Concat(
            {"Table \"", tableName, "\": ", path, " matches no field; the member is ignored"}));
    };
    for (std::size_t i = 0; i < rows->size(); ++i) {
        context.path = "rows[" + std::to_string(i) + "]";
        void* row = addRow();
        if (row == nullptr) return refuse(context.path + ": the row could not be made");
        if (!detail::ReadJsonRecord((*rows)[i], rowInfo, row, context)) return refuse(context.error);
    }
    return true;
}

}  // namespace Nimbo::DataTableSystem
