/*
 * Passes creation, cloning, activation, scene moves and component attachment on to the engine
 * core's world, which does the work. Creating, cloning and attaching first check for the main
 * thread and return a null result when that fails.
 */
#include "engine/SceneObject.h"

#include "engine/Assert.h"
#include "engine/Scenes.h"
#include "engine/detail/ChangeClocks.h"
#include "engine/detail/EngineCore.h"
#include "engine/detail/MainThread.h"

namespace engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    if (!ENGINE_CHECK(detail::IsMainThread(), "scene objects are created on the main thread")) return {};
    return detail::Core().world.CreateObject(std::move(name), parent, false);
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name) {
    if (!ENGINE_CHECK(detail::IsMainThread(), "scene objects are created on the main thread")) return {};
    return detail::Core().world.CreateObject(std::move(name), nullptr, true);
}

Ref<SceneObject> SceneObject::Clone(const SceneObject& original, const CloneOptions& options) {
    if (!ENGINE_CHECK(detail::IsMainThread(), "scene objects are cloned on the main thread")) return {};
    return detail::Core().world.Clone(original, options);
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    return Scenes::Find(name);
}

void SceneObject::SetActive(bool active) {
    detail::Core().world.SetActive(*this, active);
}

void SceneObject::SetLayer(int layer) {
    if (!ENGINE_CHECK(layer >= 0 && layer < 32, "layers are numbered 0 to 31")) return;
    layer_ = layer;
    // Counts every accepted call, even one that sets the same layer again. A refused value such as
    // 32 changes neither the layer nor the counter.
    ++detail::Changes().layers;
}

Scene SceneObject::GetScene() const {
    return sceneId_ != 0 ? Scene::FromId(sceneId_) : Scene();
}

void SceneObject::KeepAcrossLoads() {
    detail::World& world = detail::Core().world;
    // The whole tree moves, not just this object: a call on a grandchild takes its root and all
    // siblings along.
    SceneObject& root = transform_.Root().Owner();
    if (root.IsTemplate()) {
        Log::Warning("KeepAcrossLoads has no effect on a template object", this);
        return;
    }
    world.MoveToScene(root, world.PersistentSceneId());
}

bool SceneObject::IsDestroying() const {
    return detail::Core().world.IsDestroying(*this);
}

// Takes ownership in every case: if the thread check fails, the component is destroyed on return
// and the caller gets an empty id.
ObjectId SceneObject::AttachComponent(std::unique_ptr<Component> component,
                                      const detail::ComponentTraits& traits) {
    if (!ENGINE_CHECK(detail::IsMainThread(), "components are added on the main thread")) return {};
    return detail::Core().world.Attach(*this, std::move(component), traits);
}

// A component being destroyed is hidden from typed lookups while it may still sit in the list, so
// ComponentCount and ComponentAt can still report it.
bool SceneObject::IsLookupVisible(const Component& component) const {
    return !component.destroying_;
}

}  // namespace engine
