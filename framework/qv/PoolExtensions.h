/*
 * Forwards pool calls to the one manager, so callers need not fetch it or test it for null. The
 * shorter Spawn overloads only fill in defaults and pass on to the next, and the longest one alone
 * asks for the manager. A component reference can stand in for its object when registering,
 * spawning or recycling.
 */
#pragma once
// Qv::PoolExtensions: the short forms the game calls, all through Qv::PoolManager::Instance(). After the
// app started quitting (no manager) they do nothing and return null. T is a component type, or
// engine::SceneObject for object templates. Main thread only.
#include <type_traits>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/qv/PoolManager.h"

namespace Qv {

class PoolExtensions {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    static void RegisterPool(const ObjectRef& original, int initialPoolSize) {
        if (PoolManager* m = PoolManager::Instance()) m->RegisterPool(original, initialPoolSize);
    }
    template <class T>
    static void RegisterPool(const engine::Ref<T>& original, int initialPoolSize) {
        // The pool belongs to the owning object, so registering through a component and through
        // its object reaches the same pool. A reference to a destroyed component does nothing.
        if (T* t = original.Get()) RegisterPool(ObjectRef(&t->Owner()), initialPoolSize);
    }
    static void UnRegisterPool(const ObjectRef& original) {
        if (PoolManager* m = PoolManager::Instance()) m->UnRegisterPool(original);
    }
    static void Recycle(const ObjectRef& obj) {
        if (PoolManager* m = PoolManager::Instance()) m->Recycle(obj);
    }
    template <class T>
    static void Recycle(const engine::Ref<T>& component) {
        if (PoolManager* m = PoolManager::Instance()) m->Recycle(component);
    }

    // No parent, position zero, scale one, no rotation.
    template <class T>
    static engine::Ref<T> Spawn(const engine::Ref<T>& original, bool registerPoolIfNeed = true) {
        // The empty parent reference makes the manager detach the object, so a reused clone does
        // not stay under the manager.
        return Spawn(original, ObjectRef(), engine::Vector3::Zero(), engine::Vector3::One(),
                     engine::Quaternion::Identity(), registerPoolIfNeed);
    }
    template <class T>
    static engine::Ref<T> Spawn(const engine::Ref<T>& original, const ObjectRef& parent,
                                bool registerPoolIfNeed = true) {
        return Spawn(original, parent, engine::Vector3::Zero(), engine::Vector3::One(),
                     engine::Quaternion::Identity(), registerPoolIfNeed);
    }
    template <class T>
    static engine::Ref<T> Spawn(const engine::Ref<T>& original, const ObjectRef& parent,
                                engine::Vector3 position, bool registerPoolIfNeed = true) {
        return Spawn(original, parent, position, engine::Vector3::One(), engine::Quaternion::Identity(),
                     registerPoolIfNeed);
    }
    // The other overloads all end here, so a change to the null test or to the dispatch below
    // covers every form of Spawn.
    template <class T>
    static engine::Ref<T> Spawn(const engine::Ref<T>& original, const ObjectRef& parent,
                                engine::Vector3 position, engine::Vector3 scale, engine::Quaternion rotation,
                                bool registerPoolIfNeed = true) {
        PoolManager* m = PoolManager::Instance();
        if (m == nullptr) return {};
        // The branch not chosen is discarded at compile time, so the component form of the
        // manager's Spawn is not instantiated for SceneObject, which is not a component.
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return m->Spawn(original, parent, position, scale, rotation, registerPoolIfNeed);
        } else {
            return m->Spawn<T>(original, parent, position, scale, rotation, registerPoolIfNeed);
        }
    }
};

}  // namespace Qv
