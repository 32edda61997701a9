#pragma once
// RecordInfo: the fields of a row type (or of a record held in a row), declared once next to the type:
//
//     struct Range { float min = 0; float max = 0; };
//     NIMBO_RECORD(Range, min, max);
//
//     struct EnemyRow {
//         std::string id;
//         EnemyType type = EnemyType::Monster;   // NIMBO_ENUM_NAMES(EnemyType, …) declared beside it
//         int powerLevel = 0;
//         Range range;
//         std::vector<std::string> listReward;
//         engine::Ref<engine::TextAsset> cached;  // not listed: not data, never imported
//     };
//     NIMBO_RECORD(EnemyRow, id, type, powerLevel, range, listReward);
//
//     struct BossRow : EnemyRow { int rage = 0; };
//     NIMBO_RECORD_DERIVED(BossRow, EnemyRow, rage);   // BossRow's fields, then EnemyRow's
//
// The macros take member names, never texts, so a field's name cannot drift from the member; a listed
// member of an unsupported kind (a pointer, an engine object, plain char) is a compile error, and a name
// listed twice on one type is a misuse caught when the description is first built. Write the macro in
// the type's own namespace (argument-dependent lookup finds it); for a type nested in a class, or one
// with private members, write `friend NIMBO_RECORD(…);` inside the class. The type must be
// default-constructible; its default member values are the defaults of every field the data leaves out.
//
// Field lookup follows the type's declared bases: a name is looked for among the type's own fields, then
// among its base's, and so on (a field in a derived type hides one of the same name in its base).
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/tables/TypeInfo.h"
#include "data/tables/detail/ForEach.h"

namespace Nimbo::DataTableSystem {

struct FieldInfo {
    std::string_view name;
    const TypeInfo& (*type)() = nullptr;
    // The field inside an object of the type that declares it.
    void* (*access)(void* owner) = nullptr;
};

struct RecordInfo {
    // Checks that no name is listed twice (misuse).
    RecordInfo(std::string_view recordName, std::vector<FieldInfo> recordFields,
               const RecordInfo& (*recordBase)() = nullptr, void* (*recordToBase)(void*) = nullptr);

    std::string_view name;
    std::vector<FieldInfo> fields;  // declared on this type, in order
    const RecordInfo& (*base)() = nullptr;
    void* (*toBase)(void* object) = nullptr;

    // The field named exactly `fieldName` on this type or its bases, or nullptr. `depth` receives how
    // many base steps lie between this type and the one declaring the field.
    const FieldInfo* FindField(std::string_view fieldName, int* depth = nullptr) const;
    // The address of `field` (found with FindField at `depth`) inside `object`, an object of this type.
    void* FieldAddress(const FieldInfo& field, int depth, void* object) const;
};

template <class T>
const RecordInfo& RecordInfoOf() {
    static_assert(detail::HasRecordInfo<T>, "declare the row type's fields with NIMBO_RECORD next to it");
    return NimboRecordInfo(static_cast<const T*>(nullptr));
}

namespace detail {

template <class M>
struct MemberOf {
    static_assert(std::is_member_object_pointer_v<M>, "NIMBO_RECORD lists data members only");
};
template <class T, class C>
struct MemberOf<T C::*> {
    using Type = T;
};

template <class Owner, auto Member>
void* AccessMember(void* owner) {
    return &(static_cast<Owner*>(owner)->*Member);
}

template <class Owner, auto Member>
FieldInfo MakeField(std::string_view name) {
    using Type = typename MemberOf<decltype(Member)>::Type;
    return FieldInfo{name, &TypeInfoOf<Type>, &AccessMember<Owner, Member>};
}

template <class Derived, class Base>
void* ToBase(void* object) {
    static_assert(std::is_base_of_v<Base, Derived>, "NIMBO_RECORD_DERIVED: the base must be a base class");
    return static_cast<Base*>(static_cast<Derived*>(object));
}

}  // namespace detail

}  // namespace Nimbo::DataTableSystem

#define NIMBO_DETAIL_RECORD_FIELD(Type, member) \
    ::Nimbo::DataTableSystem::detail::MakeField<Type, &Type::member>(#member),

#define NIMBO_RECORD(Type, ...)                                                       \
    inline const ::Nimbo::DataTableSystem::RecordInfo& NimboRecordInfo(const Type*) { \
        static const ::Nimbo::DataTableSystem::RecordInfo info(                       \
            ::Nimbo::DataTableSystem::detail::UnqualifiedName(#Type),                 \
            {NIMBO_FOR_EACH(NIMBO_DETAIL_RECORD_FIELD, Type, __VA_ARGS__)});          \
        return info;                                                                  \
    }                                                                                 \
    static_assert(true, "NIMBO_RECORD")

#define NIMBO_RECORD_DERIVED(Type, Base, ...)                                         \
    inline const ::Nimbo::DataTableSystem::RecordInfo& NimboRecordInfo(const Type*) { \
        static const ::Nimbo::DataTableSystem::RecordInfo info(                       \
            ::Nimbo::DataTableSystem::detail::UnqualifiedName(#Type),                 \
            {NIMBO_FOR_EACH(NIMBO_DETAIL_RECORD_FIELD, Type, __VA_ARGS__)},           \
            &::Nimbo::DataTableSystem::RecordInfoOf<Base>,                            \
            &::Nimbo::DataTableSystem::detail::ToBase<Type, Base>);                   \
        return info;                                                                  \
    }                                                                                 \
    static_assert(true, "NIMBO_RECORD_DERIVED")
