#pragma once
// Names of enumeration values, declared once next to the enumeration:
//
//     enum class EnemyType { Monster = 0, Boss = 1 };
//     NIMBO_ENUM_NAMES(EnemyType, Monster, Boss);
//
// The macro stringifies each listed value, so a name can never drift from its value. Write it in the
// enumeration's own namespace (it is found by argument-dependent lookup); for an enumeration declared
// inside a class, write `friend NIMBO_ENUM_NAMES(Kind, A, B);` inside that class. Values left out of the
// list have no name (they print as their number and parse only as numbers).
//
// Data tables use the names to parse CSV cells and table files and to print enumeration ids in logs.
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/tables/detail/ForEach.h"

namespace Nimbo::DataTableSystem {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E, std::size_t N>
struct EnumNameTable {
    std::string_view typeName;  // unqualified, as in "EnemyType"
    std::array<EnumEntry<E>, N> entries;
};

namespace detail {

constexpr std::string_view UnqualifiedName(std::string_view name) {
    const std::size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

template <class E, std::size_t N>
constexpr EnumNameTable<E, N> MakeEnumNames(std::string_view typeName, const EnumEntry<E> (&entries)[N]) {
    EnumNameTable<E, N> table{UnqualifiedName(typeName), {}};
    for (std::size_t i = 0; i < N; ++i) table.entries[i] = entries[i];
    return table;
}

}  // namespace detail

// An enumeration with NIMBO_ENUM_NAMES declared.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    NimboEnumNames(E{});
};

template <NamedEnum E>
inline constexpr auto kEnumNames = NimboEnumNames(E{});

// The name of `value`, or its number when no name has that value (the first listed name wins when two
// names share a value).
template <NamedEnum E>
std::string EnumName(E value) {
    for (const EnumEntry<E>& entry : kEnumNames<E>.entries)
        if (entry.value == value) return std::string(entry.name);
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::to_string(static_cast<unsigned long long>(value));
    }
}

}  // namespace Nimbo::DataTableSystem

#define NIMBO_DETAIL_ENUM_ENTRY(Enum, value) ::Nimbo::DataTableSystem::EnumEntry<Enum>{Enum::value, #value},

// Ends in a declaration so that the caller's semicolon is not an empty declaration.
#define NIMBO_ENUM_NAMES(Enum, ...)                                               \
    constexpr auto NimboEnumNames(Enum) {                                         \
        return ::Nimbo::DataTableSystem::detail::MakeEnumNames<Enum>(             \
            #Enum, {NIMBO_FOR_EACH(NIMBO_DETAIL_ENUM_ENTRY, Enum, __VA_ARGS__)}); \
    }                                                                             \
    static_assert(true, "NIMBO_ENUM_NAMES")
