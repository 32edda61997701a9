#pragma once
// PointerDispatch: sends one pointer event to the handlers on an object, or to the nearest object up the
// hierarchy that has one. Handlers are the object's active and enabled components implementing the
// interface, called in component order over a snapshot taken before the first call: a handler that is
// destroyed or disabled by an earlier one is skipped. An exception from a handler is logged with the
// component as context and the others still run. Main thread only.
#include <exception>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEvent.h"

namespace engine::PointerDispatch {

template <class Handler>
bool CanHandle(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c != nullptr && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c) != nullptr) return true;
    }
    return false;
}

// The first object from `start` upwards (itself included) that can handle the event, or null.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr;) {
        if (o->ActiveInHierarchy() && CanHandle<Handler>(*o)) return o;
        Transform* parent = o->GetTransform().Parent();
        o = parent != nullptr ? &parent->Owner() : nullptr;
    }
    return nullptr;
}

// Calls `method` on every handler of `target`; true when there was at least one.
template <class Handler>
bool Execute(SceneObject* target, PointerEvent& data, void (Handler::*method)(PointerEvent&)) {
    if (target == nullptr || !target->IsAlive()) return false;
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        if (c != nullptr && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c) != nullptr)
            handlers.emplace_back(c);
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        try {
            (dynamic_cast<Handler*>(c)->*method)(data);
        } catch (...) {
            Log::Exception(std::current_exception(), Ref<Object>(c));
        }
    }
    return !handlers.empty();
}

// Execute on GetEventHandler(start); returns the object that handled it, or null.
template <class Handler>
SceneObject* ExecuteHierarchy(SceneObject* start, PointerEvent& data,
                              void (Handler::*method)(PointerEvent&)) {
    SceneObject* target = GetEventHandler<Handler>(start);
    if (target == nullptr) return nullptr;
    const Ref<SceneObject> keep(target);
    Execute<Handler>(target, data, method);
    return keep.Get();
}

}  // namespace engine::PointerDispatch
