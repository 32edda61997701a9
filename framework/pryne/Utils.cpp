/*
 * Hands out one shared scene object, building it when the cached handle is not alive.
 */
#include "framework/pryne/Utils.h"

#include "engine/App.h"

namespace Pryne {
namespace {
engine::Ref<engine::SceneObject> gUtilityObject;  // a dead handle after an engine reset
}

engine::Ref<engine::SceneObject> Utils::UtilityObject() {
    // Tests liveness, not null, so a handle left from before a reset leads to a new object.
    if (gUtilityObject.IsAlive()) return gUtilityObject;
    gUtilityObject = engine::SceneObject::Create("Pryne Utility");
    if (engine::SceneObject* object = gUtilityObject.Get()) {
        object->SetHideFlags(engine::HideFlags::HideAndDontSave);
        if (engine::App::IsPlaying()) object->KeepAcrossLoads();
    }
    return gUtilityObject;
}

}  // namespace Pryne
