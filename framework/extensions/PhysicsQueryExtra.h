#pragma once
// PhysicsQueryExtra: circle overlap queries of the 2D physics world that answer with a component of the
// shapes' objects. Results are raw pointers for immediate use. Main thread only.
#include <vector>

#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Shape.h"
#include "engine/physics/Physics.h"

class PhysicsQueryExtra final {
public:
    PhysicsQueryExtra() = delete;

    // The T on the shape the single-result query returns; null when none overlaps or it has no T.
    template <class T>
    static T* OverlapCircle_Component(engine::Vector2 position, float radius) {
        engine::Shape* collider = engine::Physics::OverlapCircle(position, radius);
        return collider != nullptr ? collider->GetComponent<T>() : nullptr;
    }
    // The T of the first overlapping shape, in query order, that has one.
    template <class T>
    static T* OverlapCircleAll_Component(engine::Vector2 position, float radius) {
        for (engine::Shape* collider : engine::Physics::OverlapCircleAll(position, radius)) {
            if (T* found = collider->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // The T of every overlapping shape that has one, in query order.
    template <class T>
    static std::vector<T*> OverlapCircleAll_Components(engine::Vector2 position, float radius) {
        std::vector<T*> out;
        for (engine::Shape* collider : engine::Physics::OverlapCircleAll(position, radius)) {
            if (T* found = collider->GetComponent<T>()) out.push_back(found);
        }
        return out;
    }
};
