#pragma once
// Ids of table rows: whole numbers, enumerations with NIMBO_ENUM_NAMES, and texts. Compared by value
// (texts by ordinal equality), hashed with std::hash, and written in logs as decimal numbers, value names
// and the texts as they are.
#include <concepts>
#include <string>
#include <type_traits>

#include "data/tables/EnumNames.h"

namespace Nimbo::DataTableSystem::SoTableSystem {

template <class T>
concept TableId =
    (std::integral<T> && !std::same_as<T, bool>) || NamedEnum<T> || std::same_as<T, std::string>;

template <TableId T>
std::string FormatId(const T& id) {
    if constexpr (std::same_as<T, std::string>) {
        return id;
    } else if constexpr (std::is_enum_v<T>) {
        return EnumName(id);
    } else {
        return std::to_string(id);
    }
}

}  // namespace Nimbo::DataTableSystem::SoTableSystem
