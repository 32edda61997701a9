#pragma once
// TypedJson: JSON text read into a value of a described type (TypeInfo.h), as the CSV import does for
// cells that begin with "{" or "[". The value is built fresh from its type's defaults, filled from the
// text, and moved into the target only when the whole text fitted; on failure the target is unchanged.
// Member names match regardless of letter case, unknown members are ignored and members left out keep
// the type's defaults (see detail/JsonValueReader.h for the value rules). Pure, any thread.
#include <string>
#include <string_view>

#include "data/tables/TypeInfo.h"

namespace Nimbo::DataTableSystem {

class TypedJson {
public:
    // `target` is an object of `type`. `error` (optional) receives the reason of a failure.
    static bool ReadInto(std::string_view jsonText, const TypeInfo& type, void* target,
                         std::string* error = nullptr);

    template <class T>
    static bool Read(std::string_view jsonText, T& target, std::string* error = nullptr) {
        return ReadInto(jsonText, TypeInfoOf<T>(), &target, error);
    }
};

}  // namespace Nimbo::DataTableSystem
