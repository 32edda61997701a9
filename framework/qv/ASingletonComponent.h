#pragma once
// Qv::Private::ASingletonComponent<T>: the base of the Qv component singletons (SingletonBind,
// SingletonBindAlive, SingletonFree, SingletonFreeAlive, SingletonResourcesTemplate[Alive]). T is the
// derived class itself. Main thread only.
//
// Creation (OnCreate, before the component's first frame):
//   1. nothing stored: the component stores itself;
//   2. another live instance stored: "[SingletonMono][T] Initialized multiple times" (force flag
//      CoreLogEnable, red), the component's object is destroyed at once and nothing else happens;
//   3. KeepAlive(): the object's root is kept across scene loads;
//   4. "[SingletonMono][T] Initialized. KeepAlive=True|False" (CoreLogEnable, green);
//   5. OnAwake() -- the derived class's start-up hook.
// Destruction (OnDestroy -> HandleDestroyed): when the dying component is the stored instance, the slot
// is emptied, the destroying latch is set and "[SingletonMono][T] Destroyed." is logged (CoreLogEnable,
// green). A duplicate's destruction leaves the stored instance and the latch alone.
// App quit (OnAppQuit -> HandleAppQuit): sets the latch.
// The latch never clears during a run: while it is set Instance neither searches nor creates, and
// returns only an instance that registered itself (a new scene's copy does so at its creation).
//
// Derived classes use OnAwake instead of OnCreate and override HandleDestroyed / HandleAppQuit (calling
// the base) instead of OnDestroy / OnAppQuit.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "framework/common/RunScope.h"
#include "framework/common/TypeName.h"
#include "framework/qv/Logs.h"

namespace Qv::Private {

template <class T>
class ASingletonComponent : public engine::Component {
public:
    // True when a live instance is stored; never searches or creates.
    static bool Initialized() { return instance_.IsAlive(); }
    // The stored live instance or nullptr, without a search.
    static T* Stored() { return instance_.Get(); }
    // For callers that may run while there is none (a scene going, a test without it): the live instance
    // when Initialized(), else nullptr; never searches, creates or logs. For immediate use.
    static T* TryInstance() { return instance_.Get(); }

    // Destroys the component's object at the end of the frame.
    void Dispose() { engine::Destroy(&Owner()); }

    virtual bool KeepAlive() const { return false; }
    // Never called by the singleton bases; managers override it to pre-fill pools.
    virtual void Preload() {}

protected:
    ASingletonComponent() = default;
    ASingletonComponent(const ASingletonComponent& other) = default;

    virtual void OnAwake() {}
    virtual void HandleDestroyed() {
        if (instance_.IsNull() || instance_.Id() != Id()) return;
        instance_ = nullptr;
        destroyingRun_ = Nimbo::CurrentRun();
        Logs::Log("[SingletonMono][" + Name() + "] Destroyed.", Logs::Settings::CoreLogEnable,
                  Logs::Color::Green);
    }
    virtual void HandleAppQuit() { destroyingRun_ = Nimbo::CurrentRun(); }

    void OnCreate() final {
        T* self = static_cast<T*>(this);
        T* stored = instance_.Get();
        if (stored == nullptr) {
            instance_ = self;
        } else if (stored != self) {
            Logs::Log("[SingletonMono][" + Name() + "] Initialized multiple times",
                      Logs::Settings::CoreLogEnable, Logs::Color::Red);
            engine::DestroyImmediate(&Owner());
            return;
        }
        const bool keep = KeepAlive();
        if (keep) Owner().KeepAcrossLoads();
        Logs::Log("[SingletonMono][" + Name() + "] Initialized. KeepAlive=" + (keep ? "True" : "False"),
                  Logs::Settings::CoreLogEnable, Logs::Color::Green);
        OnAwake();
    }
    void OnDestroy() final { HandleDestroyed(); }
    void OnAppQuit() final { HandleAppQuit(); }

    static bool Destroying() { return destroyingRun_ != 0 && destroyingRun_ == Nimbo::CurrentRun(); }
    static void StoreFound(T* found) { instance_ = found; }
    // The first steps of every Instance: the stored live instance; else, while the latch is set, null with
    // `latched` set; else the first active and enabled T of the loaded scenes (stored), or null.
    static T* StoredOrFound(bool& latched) {
        latched = false;
        if (T* stored = Stored()) return stored;
        if (Destroying()) {
            latched = true;
            return nullptr;
        }
        T* found = engine::Scenes::FindComponent<T>();
        if (found != nullptr) StoreFound(found);
        return found;
    }
    static const std::string& Name() { return Nimbo::ShortTypeName<T>(); }

private:
    static inline engine::Ref<T> instance_;
    static inline uint32_t destroyingRun_ = 0;  // the run whose latch is set; 0: never
};

}  // namespace Qv::Private
