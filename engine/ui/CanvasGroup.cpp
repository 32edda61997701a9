/*
 * Folds the alpha and input flags of nested groups into one Effect, by starting from full alpha
 * with both flags on and passing the running value through Combine object by object, and through
 * Apply group by group.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Scalar.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = math::Clamp01(alpha);
}

CanvasGroup::Effect CanvasGroup::Apply(Effect parent, const CanvasGroup& group) {
    // The reset discards what was gathered above, so groups later in the same chain build only on
    // this one. An inherited alpha of 0.5 and a group alpha of 0.4 give 0.2, or 0.4 when the group
    // ignores its parents.
    if (group.ignoreParentGroups_) parent = Effect{};
    parent.alpha *= group.alpha_;
    parent.interactable = parent.interactable && group.interactable_;
    parent.blocksRaycasts = parent.blocksRaycasts && group.blocksRaycasts_;
    return parent;
}

CanvasGroup::Effect CanvasGroup::Combine(Effect parent, const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(object.ComponentAt(i));
        if (group != nullptr && group->IsActiveAndEnabled()) parent = Apply(parent, *group);
    }
    return parent;
}

CanvasGroup::Effect CanvasGroup::EffectAt(const SceneObject& object) {
    // Walk up to the first group that ignores its parents, then combine downwards.
    std::vector<const SceneObject*> chain;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const SceneObject& o = t->Owner();
        chain.push_back(&o);
        const CanvasGroup* group = o.GetComponent<CanvasGroup>();
        if (group != nullptr && group->IsActiveAndEnabled() && group->ignoreParentGroups_) break;
    }
    Effect effect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) effect = Combine(effect, **it);
    return effect;
}

}  // namespace engine
