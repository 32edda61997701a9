/*
 * Finds the sorting group that governs an object by walking from its transform up to the root.
 */
#include "engine/render/SortingGroup.h"

#include "engine/SceneObject.h"

namespace engine {

const SortingGroup* SortingGroup::Enclosing(const Component& component) {
    return Enclosing(component.GetTransform());
}

const SortingGroup* SortingGroup::Enclosing(const Transform& transform) {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        // An inactive or disabled group is passed over, so an outer one can still apply.
        for (const SortingGroup* group : t->Owner().GetComponents<SortingGroup>())
            if (group->IsActiveAndEnabled()) return group;
    }
    return nullptr;
}

}  // namespace engine
