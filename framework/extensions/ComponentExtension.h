#pragma once
// ComponentExtension: component lookups on the direct children of a component's object only (the object
// itself and deeper descendants are not searched), in sibling order, inactive children included. Results
// are raw pointers for immediate use. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

class ComponentExtension final {
public:
    ComponentExtension() = delete;

    // The T of the first child that has one; null when none does.
    template <class T>
    static T* GetComponentInChildrenFirstLayer(const engine::Component& component) {
        const engine::Transform& transform = component.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            if (T* found = transform.Child(i)->Owner().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // The first T of each child that has one.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenFirstLayer(const engine::Component& component) {
        std::vector<T*> out;
        const engine::Transform& transform = component.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            if (T* found = transform.Child(i)->Owner().GetComponent<T>()) out.push_back(found);
        }
        return out;
    }
};
