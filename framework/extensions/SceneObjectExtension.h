#pragma once
// SceneObjectExtension: operations over a scene object and its whole subtree. Main thread only.
#include "engine/SceneObject.h"

class SceneObjectExtension final {
public:
    SceneObjectExtension() = delete;

    // The layer (0..31) of the object and of every descendant.
    static void SetLayerRecursive(engine::SceneObject& object, int layer);
};
