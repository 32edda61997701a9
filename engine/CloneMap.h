#pragma once
// CloneMap: maps objects and components of a cloned original to their counterparts in the clone.
// Passed to Component::OnCloned so a component can re-point references into its own template.
#include <unordered_map>

#include "engine/ObjectId.h"
#include "engine/Ref.h"

namespace engine {

class CloneMap {
public:
    explicit CloneMap(const std::unordered_map<ObjectId, ObjectId>& map) : map_(&map) {}

    // The clone's counterpart of `original`, or `original` itself when it lies outside the cloned subtree.
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        auto it = map_->find(original.Id());
        return it == map_->end() ? original : Ref<T>::FromIdUnchecked(it->second);
    }

private:
    const std::unordered_map<ObjectId, ObjectId>* map_;
};

}  // namespace engine
