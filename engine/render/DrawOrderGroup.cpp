/*
 * Climbs from a transform through its parents and stops at the first active, enabled group.
 */
#include "engine/render/DrawOrderGroup.h"

#include "engine/SceneObject.h"

namespace engine {

const DrawOrderGroup* DrawOrderGroup::Enclosing(const Component& component) {
    return Enclosing(component.GetTransform());
}

const DrawOrderGroup* DrawOrderGroup::Enclosing(const Transform& transform) {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        // A disabled group is passed over, so one further up can still apply.
        for (const DrawOrderGroup* group : t->Owner().GetComponents<DrawOrderGroup>())
            if (group->IsActiveAndEnabled()) return group;
    }
    return nullptr;
}

}  // namespace engine
