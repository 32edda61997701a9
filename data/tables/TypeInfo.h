#pragma once
// TypeInfo: what the CSV import and the table-file reader know about the type of a row field, in place of
// run-time reflection. `TypeInfoOf<T>()` describes any supported field type:
//
//   text              std::string
//   character         char32_t (one Unicode scalar)
//   enumeration       an enum with NIMBO_ENUM_NAMES (EnumNames.h)
//   bool
//   whole numbers     std::int8_t … std::uint64_t (byte, sbyte, short, ushort, int, uint, long, ulong)
//   float, double
//   decimal           runtime::Decimal
//   colour            engine::Color
//   record            a struct with NIMBO_RECORD (RecordInfo.h), read from JSON
//   list              std::vector of any supported type, read from JSON
//   other             anything else: listed fields of such types are reported as not importable
//
// Descriptions are built once, on first use, and live for the whole process. Any thread may read them
// once built; building is guarded by function-local statics.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/tables/EnumNames.h"
#include "engine/math/Color.h"
#include "runtime/Decimal.h"

namespace engine {
class Object;
}

namespace Nimbo::DataTableSystem {

struct RecordInfo;

enum class FieldKind : std::uint8_t {
    Text,
    Character,
    Enum,
    Bool,
    Byte,
    SByte,
    Short,
    UShort,
    Int,
    UInt,
    Long,
    ULong,
    Float,
    Double,
    Decimal,
    Color,
    Record,
    List,
    Other,
};

// An enumeration's names and range, with its values widened to 64 bits (unsigned values keep their
// bits).
struct EnumInfo {
    std::string_view name;
    std::vector<std::pair<std::int64_t, std::string_view>> entries;
    bool isUnsigned = false;
    std::int64_t minValue = 0;   // of the underlying type
    std::uint64_t maxValue = 0;  // of the underlying type

    // The enumeration's text form, letter case ignored: a value name, several names separated by commas
    // (combined bitwise), or a whole number within the underlying type's range (taken even when no name
    // has it). Surrounding white space is ignored. Nothing for any other text.
    std::optional<std::int64_t> Parse(std::string_view text) const;
    // The first name with that value, or nothing.
    std::optional<std::string_view> NameOf(std::int64_t value) const;
};

struct TypeInfo {
    FieldKind kind = FieldKind::Other;
    std::string name;                         // for logs: "int", "EnemyType", "Range", "List<string>"
    const EnumInfo* enumInfo = nullptr;       // Enum
    const RecordInfo& (*record)() = nullptr;  // Record
    const TypeInfo& (*element)() = nullptr;   // List
    // Every kind: a new default value, its deletion, and moving one value over another.
    void* (*create)() = nullptr;
    void (*destroy)(void* value) = nullptr;
    void (*moveAssign)(void* target, void* source) = nullptr;
    // Whole numbers, bools and enumerations: stores a value already checked against the type's range
    // (unsigned kinds receive their value's bits).
    void (*setInteger)(void* target, std::int64_t value) = nullptr;
    // List: empties it; appends a default element and returns its address (valid until the next append).
    void (*clear)(void* list) = nullptr;
    void* (*append)(void* list) = nullptr;
};

template <class T>
const TypeInfo& TypeInfoOf();

template <class T>
const RecordInfo& RecordInfoOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
concept HasRecordInfo = requires(const T* p) {
    { NimboRecordInfo(p) } -> std::same_as<const RecordInfo&>;
};

// "runtime::BigInteger" → "BigInteger", from the compiler's type name.
std::string ShortTypeName(const std::type_info& type);

template <class T>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<T, std::string>) {
        return FieldKind::Text;
    } else if constexpr (std::is_same_v<T, char32_t>) {
        return FieldKind::Character;
    } else if constexpr (std::is_enum_v<T>) {
        return FieldKind::Enum;
    } else if constexpr (std::is_same_v<T, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
                         !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t>) {
        constexpr bool kSigned = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1) return kSigned ? FieldKind::SByte : FieldKind::Byte;
        if constexpr (sizeof(T) == 2) return kSigned ? FieldKind::Short : FieldKind::UShort;
        if constexpr (sizeof(T) == 4) return kSigned ? FieldKind::Int : FieldKind::UInt;
        if constexpr (sizeof(T) == 8) return kSigned ? FieldKind::Long : FieldKind::ULong;
        return FieldKind::Other;
    } else if constexpr (std::is_same_v<T, float>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        return FieldKind::Double;
    } else if constexpr (std::is_same_v<T, runtime::Decimal>) {
        return FieldKind::Decimal;
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        return FieldKind::Color;
    } else if constexpr (IsVector<T>::value) {
        return FieldKind::List;
    } else if constexpr (HasRecordInfo<T>) {
        return FieldKind::Record;
    } else {
        return FieldKind::Other;
    }
}

constexpr std::string_view KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return "string";
        case FieldKind::Character:
            return "char";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Byte:
            return "byte";
        case FieldKind::SByte:
            return "sbyte";
        case FieldKind::Short:
            return "short";
        case FieldKind::UShort:
            return "ushort";
        case FieldKind::Int:
            return "int";
        case FieldKind::UInt:
            return "uint";
        case FieldKind::Long:
            return "long";
        case FieldKind::ULong:
            return "ulong";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::Decimal:
            return "decimal";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Enum:
        case FieldKind::Record:
        case FieldKind::List:
        case FieldKind::Other:
            break;
    }
    return {};
}

template <class T>
void* CreateValue() {
    return new T();
}
template <class T>
void DestroyValue(void* value) {
    delete static_cast<T*>(value);
}
template <class T>
void MoveAssignValue(void* target, void* source) {
    *static_cast<T*>(target) = std::move(*static_cast<T*>(source));
}
template <class T>
void SetInteger(void* target, std::int64_t value) {
    if constexpr (std::is_enum_v<T>) {
        *static_cast<T*>(target) = static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        *static_cast<T*>(target) = static_cast<T>(value);
    }
}
template <class List>
void ClearList(void* list) {
    static_cast<List*>(list)->clear();
}
template <class List>
void* AppendToList(void* list) {
    return &static_cast<List*>(list)->emplace_back();
}

template <class E>
const EnumInfo& EnumInfoOf() {
    static const EnumInfo info = [] {
        using U = std::underlying_type_t<E>;
        EnumInfo e;
        e.name = kEnumNames<E>.typeName;
        for (const EnumEntry<E>& entry : kEnumNames<E>.entries)
            e.entries.emplace_back(static_cast<std::int64_t>(static_cast<U>(entry.value)), entry.name);
        e.isUnsigned = std::is_unsigned_v<U>;
        e.minValue = static_cast<std::int64_t>(std::numeric_limits<U>::min());
        e.maxValue = static_cast<std::uint64_t>(std::numeric_limits<U>::max());
        return e;
    }();
    return info;
}

template <class T>
TypeInfo MakeTypeInfo() {
    static_assert(!std::is_const_v<T> && !std::is_reference_v<T>,
                  "a table field must be a plain data member");
    static_assert(!std::is_pointer_v<T>, "a table field cannot be a pointer");
    static_assert(!std::is_base_of_v<engine::Object, T>,
                  "a table field cannot hold an engine object; keep its resource path instead");
    static_assert(!std::is_same_v<T, char>, "use char32_t for a character field (char is one UTF-8 byte)");
    static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<std::uint8_t> for a list of flags");
    static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                  "a table field type must be default-constructible and move-assignable");
    constexpr FieldKind kind = KindOf<T>();
    static_assert(kind != FieldKind::Enum || NamedEnum<T>,
                  "declare the enumeration's names with NIMBO_ENUM_NAMES next to it");
    TypeInfo info;
    info.kind = kind;
    info.create = &CreateValue<T>;
    info.destroy = &DestroyValue<T>;
    info.moveAssign = &MoveAssignValue<T>;
    if constexpr (kind == FieldKind::Enum) {
        info.enumInfo = &EnumInfoOf<T>();
        info.name = std::string(info.enumInfo->name);
        info.setInteger = &SetInteger<T>;
    } else if constexpr (kind == FieldKind::Record) {
        info.record = &RecordInfoOf<T>;
        info.name = std::string(RecordInfoOf<T>().name);
    } else if constexpr (kind == FieldKind::List) {
        using Element = typename IsVector<T>::Element;
        info.element = &TypeInfoOf<Element>;
        info.name = "List<" + TypeInfoOf<Element>().name + ">";
        info.clear = &ClearList<T>;
        info.append = &AppendToList<T>;
    } else if constexpr (kind == FieldKind::Other) {
        info.name = ShortTypeName(typeid(T));
    } else {
        info.name = std::string(KindName(kind));
        if constexpr (std::is_integral_v<T>) info.setInteger = &SetInteger<T>;
    }
    return info;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = detail::MakeTypeInfo<T>();
    return info;
}

}  // namespace Nimbo::DataTableSystem
