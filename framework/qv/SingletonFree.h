#pragma once
// Qv::SingletonFree<T>: a scene singleton that Instance creates when the loaded scenes hold none.
// Qv::SingletonFreeAlive<T>: the same, kept across scene loads. See ASingletonComponent.h for creation,
// duplicates and the destroying latch. Main thread only.
#include "engine/SceneObject.h"
#include "framework/qv/ASingletonComponent.h"

namespace Qv {

template <class T>
class SingletonFree : public Private::ASingletonComponent<T> {
    using Base = Private::ASingletonComponent<T>;

public:
    // The stored live instance; while the latch is set, null (nothing is searched or created);
    // otherwise the first active and enabled T of the loaded scenes, else a new object named after T
    // carrying a new T (its creation stores it). The pointer is for immediate use.
    static T* Instance() {
        bool latched = false;
        if (T* existing = Base::StoredOrFound(latched)) return existing;
        if (latched) return nullptr;
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(Base::Name());
        if (!object.IsAlive()) return nullptr;
        engine::Ref<T> added = object->template AddComponent<T>();
        // Inside a scene's build function the new object's hooks wait for the build's end; store it
        // now so that a second call does not make another (its creation then finds itself stored).
        if (Base::Stored() == nullptr && added.IsAlive()) Base::StoreFound(added.Get());
        return Base::Stored();
    }

protected:
    void OnAwake() override {}
};

template <class T>
class SingletonFreeAlive : public SingletonFree<T> {
public:
    bool KeepAlive() const override { return true; }

protected:
    void OnAwake() override {}
};

}  // namespace Qv
