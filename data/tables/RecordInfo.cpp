/*
 * Walks a row type's declared bases to find a field by name and to turn an object pointer into
 * that field's address; the depth from FindField must go unchanged into FieldAddress.
 */
#include "data/tables/RecordInfo.h"

#include <utility>

#include "engine/Assert.h"

namespace Nimbo::DataTableSystem {

RecordInfo::RecordInfo(std::string_view recordName, std::vector<FieldInfo> recordFields,
                       const RecordInfo& (*recordBase)(), void* (*recordToBase)(void*))
    : name(recordName), fields(std::move(recordFields)), base(recordBase), toBase(recordToBase) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            ENGINE_CHECK(fields[i].name != fields[j].name,
                         "NIMBO_RECORD lists a member twice; list each member once");
        }
    }
}

const FieldInfo* RecordInfo::FindField(std::string_view fieldName, int* depth) const {
    int steps = 0;
    for (const RecordInfo* record = this; record != nullptr;
         record = record->base != nullptr ? &record->base() : nullptr, ++steps) {
        for (const FieldInfo& field : record->fields) {
            if (field.name == fieldName) {
                // Written on a match only; after a failed search the caller's value is unchanged.
                if (depth != nullptr) *depth = steps;
                return &field;
            }
        }
    }
    return nullptr;
}

void* RecordInfo::FieldAddress(const FieldInfo& field, int depth, void* object) const {
    const RecordInfo* record = this;
    // Each step converts the pointer before moving to the base, because toBase belongs to the
    // current type and a base may lie at another address than the derived object. With depth 0 the
    // object is used as it is.
    for (int i = 0; i < depth; ++i) {
        object = record->toBase(object);
        record = &record->base();
    }
    return field.access(object);
}

}  // namespace Nimbo::DataTableSystem
