#pragma once
// CanvasGroup: alpha and input switches for an object and everything below it.
// Effective values at an object combine the active and enabled groups on it and on its ancestors, from
// the object up to (and including) the first group with IgnoreParentGroups: alpha multiplies,
// Interactable and BlocksRaycasts are and-ed. BlocksRaycasts off lets pointer hits pass through the
// elements below it (they are not hit and do not block); Interactable off keeps them hit (they still
// block) but selectables ignore the input. Main thread only.
#include "engine/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of the groups at `object` (see above).
    static Effect EffectAt(const SceneObject& object);
    // Combines a parent's effect with the groups on `object` alone.
    static Effect Combine(Effect parent, const SceneObject& object);
    // Combines a parent's effect with one group (active and enabled or not: the caller decides).
    static Effect Apply(Effect parent, const CanvasGroup& group);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
