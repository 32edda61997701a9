/*
 * Lends out copies of a template through a first-in, first-out queue: CreateObject fills it, Get
 * takes from the front and Put adds at the back. When no usable copy is left, Get clones the
 * template.
 */
#include "modes/blocks/scene/ObjectPool.h"

#include <utility>

namespace BreakMode::Other {

engine::Ref<engine::SceneObject> ObjectPool::NewCopy(bool worldPositionStays) const {
    engine::SceneObject* base = objectBase_.Get();
    if (!base) return {};
    engine::CloneOptions options;
    options.keepWorldPlacement = worldPositionStays;
    return engine::SceneObject::Clone(*base, options);
}

void ObjectPool::CreateObject(engine::Ref<engine::SceneObject> objectBase, int count,
                              bool worldPositionStays) {
    objectBase_ = std::move(objectBase);
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::SceneObject> copy = NewCopy(worldPositionStays);
        if (!copy) return;
        copy->SetActive(false);
        free_.push_back(std::move(copy));
    }
}

engine::Ref<engine::SceneObject> ObjectPool::Get() {
    while (!free_.empty()) {
        engine::Ref<engine::SceneObject> obj = std::move(free_.front());
        free_.pop_front();
        // A reference can still be set while its object is being destroyed, so both states are
        // tested before reuse.
        if (!obj || obj->IsDestroying()) continue;
        obj->SetActive(true);
        return obj;
    }
    return NewCopy(false);
}

// Each object is to be put back once per Get: the queue is not searched, and an object queued
// twice would be handed to two callers.
void ObjectPool::Put(const engine::Ref<engine::SceneObject>& obj) {
    engine::SceneObject* object = obj.Get();
    if (!object) return;
    object->GetTransform().SetParent(nullptr);
    object->SetActive(false);
    free_.push_back(obj);
}

bool ObjectPool::HaveObjectBase() const {
    return objectBase_ != nullptr;
}

}  // namespace BreakMode::Other
