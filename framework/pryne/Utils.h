#pragma once
// Pryne::Utils: the library's hidden utility object -- hidden from the hierarchy, never saved with a
// scene and, while the app plays, kept across scene loads. Created on first use in each run. Main
// thread only.
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Pryne {

class Utils {
public:
    static engine::Ref<engine::SceneObject> UtilityObject();
};

}  // namespace Pryne
