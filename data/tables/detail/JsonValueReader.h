#pragma once
// Internal to data/: reads parsed JSON into described values. Used by the typed JSON reader (CSV cells)
// and by the table-file loader.
//
// Rules: member names match a field exactly, else regardless of letter case; members without a field
// go to `onUnknownMember` (ignored when it is empty); fields without a member keep their value; null
// resets a record, list or text to its default. Texts, characters and bools need their JSON kind;
// whole numbers need an integral JSON number within the field's range; float, double and decimal take
// any number (a text also, for "NaN", "Infinity" and exact decimals); enumerations take a number or a
// text in the enumeration's text form; colours take "#rrggbb"-style text or an object {r, g, b, a}.
#include <functional>
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"
#include "data/tables/TypeInfo.h"
#include "runtime/Json.h"

namespace Nimbo::DataTableSystem::detail {

struct JsonReadContext {
    std::string path;   // where the reader stands, "rows[3].range.min"
    std::string error;  // set by the first failure: "<path>: <what>"
    std::function<void(std::string_view path, std::string_view member)> onUnknownMember;
    int depth = 0;
};

// Reads `json` into `target`, an object of `type`. False after the first value that does not fit.
bool ReadJsonValue(const runtime::Json& json, const TypeInfo& type, void* target, JsonReadContext& context);
// Reads a JSON object's members into `target`, an object of `record`'s type.
bool ReadJsonRecord(const runtime::Json& json, const RecordInfo& record, void* target,
                    JsonReadContext& context);

}  // namespace Nimbo::DataTableSystem::detail
