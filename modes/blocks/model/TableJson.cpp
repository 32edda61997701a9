/*
 * Turns a described record into JSON text and back. Writing walks the record's field list:
 * RecordToJson and ValueToJson call each other for nested records and build a runtime::Json tree,
 * which WriteRecord prints. Reading goes straight to Nimbo::JsonReader. The walk works on untyped
 * pointers, so the TypeInfo handed along must describe the value really behind each pointer.
 */
#include "modes/blocks/model/TableJson.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/json/JsonReader.h"
#include "engine/Assert.h"
#include "runtime/Json.h"

namespace BreakMode::Manager {

namespace {

using Nimbo::DataTableSystem::FieldKind;
using Nimbo::DataTableSystem::RecordInfo;
using Nimbo::DataTableSystem::TypeInfo;

runtime::Json RecordToJson(const RecordInfo& record, const void* value);

// JSON has no number for NaN or an infinity; the text form the reader takes keeps such a value, where
// null would make the whole record unreadable on the next start.
runtime::Json NumberToJson(double value) {
    if (std::isnan(value)) return runtime::Json(std::string("NaN"));
    if (std::isinf(value)) return runtime::Json(std::string(value < 0 ? "-Infinity" : "Infinity"));
    return runtime::Json(value);
}

// T must be the vector's exact element type, since the cast from void* is unchecked. An empty
// vector gives an empty array, not null.
template <class T>
runtime::Json ListToJson(const void* value) {
    runtime::Json list = runtime::Json::Array();
    for (const T& item : *static_cast<const std::vector<T>*>(value)) list.Push(runtime::Json(item));
    return list;
}

runtime::Json ValueToJson(const TypeInfo& type, const void* value) {
    switch (type.kind) {
        case FieldKind::Text:
            return runtime::Json(*static_cast<const std::string*>(value));
        case FieldKind::Bool:
            return runtime::Json(*static_cast<const bool*>(value));
        case FieldKind::Int:
            return runtime::Json(*static_cast<const std::int32_t*>(value));
        case FieldKind::Long:
            return runtime::Json(static_cast<std::int64_t>(*static_cast<const std::int64_t*>(value)));
        case FieldKind::Float: {
            const float number = *static_cast<const float*>(value);
            // A finite float is passed on as a float: widened to double first, 0.1f would print as
            // 0.10000000149011612.
            return std::isfinite(number) ? runtime::Json(number) : NumberToJson(number);
        }
        case FieldKind::Double:
            return NumberToJson(*static_cast<const double*>(value));
        case FieldKind::Record:
            return RecordToJson(type.record(), value);
        case FieldKind::List:
            switch (type.element().kind) {
                case FieldKind::Int:
                    return ListToJson<std::int32_t>(value);
                case FieldKind::Long:
                    return ListToJson<std::int64_t>(value);
                case FieldKind::Text:
                    return ListToJson<std::string>(value);
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // List elements of other kinds end here too: a list of floats leaves the inner switch by its
    // default, then the outer one.
    ENGINE_CHECK(false,
                 "a stored table holds only texts, bools, ints, longs, floats, doubles, records and "
                 "lists of ints, longs or texts");
    return runtime::Json();
}

runtime::Json RecordToJson(const RecordInfo& record, const void* value) {
    // The loop below visits record.fields and never looks at record.base.
    ENGINE_CHECK(record.base == nullptr, "a stored table is a record without a base");
    runtime::Json object = runtime::Json::Object();
    for (const auto& field : record.fields) {
        // The const_cast is there because access takes a mutable pointer; the value is only read.
        object.Set(field.name, ValueToJson(field.type(), field.access(const_cast<void*>(value))));
    }
    return object;
}

}  // namespace

std::string TableJson::WriteRecord(const RecordInfo& record, const void* value) {
    return RecordToJson(record, value).Print();
}

bool TableJson::ReadRecord(std::string_view text, const TypeInfo& type, void* target, std::string* error) {
    // Read returns its local value only when this gives true, so whatever a failed read left in
    // target goes no further.
    return Nimbo::JsonReader::ReadInto(text, type, target, error);
}

}  // namespace BreakMode::Manager
