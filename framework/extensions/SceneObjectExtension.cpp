/*
 * Writes the object's own layer, then recurses into its children in index order; a childless
 * object ends the recursion.
 */
#include "framework/extensions/SceneObjectExtension.h"

void SceneObjectExtension::SetLayerRecursive(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    const engine::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) SetLayerRecursive(transform.Child(i)->Owner(), layer);
}
