#pragma once
// Qv::SingletonBind<T>: a scene singleton that must be placed in the scene; Instance never creates one.
// Qv::SingletonBindAlive<T>: the same, kept across scene loads. See ASingletonComponent.h for creation,
// duplicates and the destroying latch. Main thread only.
#include "framework/qv/ASingletonComponent.h"

namespace Qv {

template <class T>
class SingletonBind : public Private::ASingletonComponent<T> {
    using Base = Private::ASingletonComponent<T>;

public:
    // The stored live instance; while the latch is set, null without a search; otherwise the first
    // active and enabled T of the loaded scenes (stored). None found: the forced error
    // "[SingletonMono][T] must be added to scene before run! Instance=null" and null.
    // The pointer is for immediate use.
    static T* Instance() {
        bool latched = false;
        if (T* existing = Base::StoredOrFound(latched)) return existing;
        if (latched) return nullptr;
        Logs::LogError(
            "[SingletonMono][" + Base::Name() + "] must be added to scene before run! Instance=null", true);
        return nullptr;
    }

protected:
    void OnAwake() override {}
};

template <class T>
class SingletonBindAlive : public SingletonBind<T> {
public:
    bool KeepAlive() const override { return true; }

protected:
    void OnAwake() override {}
};

}  // namespace Qv
