/*
 * Keeps one sorting-layer id that was valid when it was set. Unknown ids and names fall back to
 * the default layer with a warning, while the name and sort value are looked up afresh from that
 * id on request, so no copy of them can go stale.
 */
#include "engine/render/detail/LayerField.h"

#include "engine/Log.h"
#include "engine/SortingLayers.h"

namespace engine::detail {

void LayerField::SetId(int id, const Object& owner, std::string_view ownerKind) {
    if (!SortingLayers::IsValid(id)) {
        Log::Warning(std::string(ownerKind) + ": no sorting layer has the id " + std::to_string(id) +
                         "; using \"Default\"",
                     const_cast<Object*>(&owner));
        id = SortingLayers::kDefaultId;
    }
    id_ = id;
}

std::string LayerField::Name() const {
    std::string name = SortingLayers::IdToName(id_);
    // An empty name means the id has left the table; id_ itself is not changed here.
    return name.empty() ? std::string(SortingLayers::kDefaultName) : name;
}

void LayerField::SetName(std::string_view name, const Object& owner, std::string_view ownerKind) {
    const int id = SortingLayers::NameToId(name);
    if (id < 0) {
        Log::Warning(std::string(ownerKind) + ": no sorting layer is named \"" + std::string(name) +
                         "\"; using \"Default\"",
                     const_cast<Object*>(&owner));
    }
    // A negative id is the lookup's failure signal and must not be stored.
    id_ = id < 0 ? SortingLayers::kDefaultId : id;
}

int LayerField::Value() const {
    return SortingLayers::ValueOf(id_);
}

}  // namespace engine::detail
