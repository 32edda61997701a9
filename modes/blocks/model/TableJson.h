#pragma once
// TableJson: the text form of the block-puzzle mode's stored tables (records described with NIMBO_RECORD,
// data/tables/RecordInfo.h).
//
// Written: one compact JSON object, members in the record's declared order under their exact names;
// whole numbers as integers (64-bit ones too), booleans as true/false, texts as strings, lists as arrays,
// nested records as objects, a float in its shortest form that reads back to the same float, with ".0"
// when it is whole, NaN and the infinities as the texts "NaN", "Infinity", "-Infinity":
// {"step":0,"end":false}.
// Read: member names match regardless of letter case, members the record lacks are ignored, members left
// out keep the record's default values. A text that does not fit the record (not JSON, a value of the
// wrong kind or out of range) is refused whole: the result is none and nothing of it is kept.
// Pure; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"

namespace BreakMode::Manager {

class TableJson {
public:
    TableJson() = delete;

    static std::string WriteRecord(const Nimbo::DataTableSystem::RecordInfo& record, const void* value);
    // Reads `text` into `target` (a default-made value of `type`); false with the reason in `error`.
    static bool ReadRecord(std::string_view text, const Nimbo::DataTableSystem::TypeInfo& type, void* target,
                           std::string* error);

    template <class T>
    static std::string Write(const T& value) {
        return WriteRecord(Nimbo::DataTableSystem::RecordInfoOf<T>(), &value);
    }
    template <class T>
    static std::optional<T> Read(std::string_view text, std::string* error = nullptr) {
        T value{};
        if (!ReadRecord(text, Nimbo::DataTableSystem::TypeInfoOf<T>(), &value, error)) return std::nullopt;
        return value;
    }
};

}  // namespace BreakMode::Manager
