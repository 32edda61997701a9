#pragma once
// Component: behaviour attached to a scene object. Derive, override the hooks you need, add with
// SceneObject::AddComponent<T>(...).
//
// Hook order (per component):
//   OnCreate   once, when its object is first active in the hierarchy (at once in AddComponent on an active
//              object; for a component created on an inactive object, at its first activation).
//   OnEnable   each time it becomes active and enabled (object active in the hierarchy and Enabled()).
//   OnStart    once, at the first start point after its first OnEnable, before any per-frame hook of it.
//              Start points are at the start of the fixed-step phase, of each fixed step, of the update
//              phase and of the late-update phase; a disabled component's start waits for its enable.
//   OnFixedStep, OnUpdate, OnLateUpdate, OnGui   each frame (see engine/Engine.h for the frame order).
//   OnDisable  each time it stops being active and enabled, including before OnDestroy.
//   OnDestroy  once, when destroyed, if OnCreate ran.
//   OnAppPause(bool), OnAppFocus(bool), OnAppQuit   app life-cycle entry points (engine/App.h), delivered
//              to components that are active and enabled.
//   OnCloned(map)   on each component of a fresh clone, before its OnCreate: remap references into the
//              original's subtree to the clone's counterparts.
// Creation and enable hooks run in hierarchy order (parents before children, components in the order
// they were added). Start, the per-frame phases and the app hooks run in execution order: a public
// `static constexpr int kExecutionOrder` on the class (default 0; lower first), ties in creation order.
// Only hooks a class overrides are called each frame (detected at AddComponent<T>).
//
// Iteration contract of every per-frame pass: a component disabled or destroyed during the pass is not
// called afterwards in that pass; a component enabled or added during the pass is first called in the
// next pass of that kind (after its OnStart). Exceptions thrown by hooks are logged with the component as
// context; the pass goes on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/detail/ComponentTraits.h"

namespace engine {

class SceneObject;
class Transform;
class CloneMap;

class Component;

namespace detail {
class World;
class RoutineScheduler;
// Whether the destroy of `found` has begun: lookups (SceneObject::GetComponent) skip it from then on.
// Inline: a pool's memo asks it on every spawn and recycle.
inline bool ComponentDestroyBegun(const Component& found);
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;

    // Components of one kind created in sequence get neighbouring memory (engine/detail/ComponentSlabs.h),
    // so the per-frame passes read memory in order. `new T` and `std::make_unique<T>` use these.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept;

    // The object this component is on. Valid as long as the component's memory is (see Ref).
    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable at once when the effective state changes.
    void SetEnabled(bool enabled);
    // Enabled and the object active in the hierarchy (and not being destroyed).
    bool IsActiveAndEnabled() const;
    int32_t ExecutionOrder() const { return order_; }
    // Destroy requested or in progress.
    bool IsDestroying() const;

    // Lookups on the owner (see SceneObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a routine hosted by this component and runs its first step before returning. Refused
    // (error logged, null handle) while the object is inactive in the hierarchy or being destroyed.
    // The handle of a routine that ended in its first step already reads as not running.
    [[nodiscard]] RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // Stops one routine of this component (other components' handles are ignored).
    void StopRoutine(RoutineHandle handle);
    // Stops every routine of this component started under `name`.
    void StopRoutines(std::string_view name);
    void StopAllRoutines();
    size_t RunningRoutineCount() const { return routines_.size(); }

protected:
    Component() = default;
    // Cloning copies user state through the copy constructor; engine state starts fresh (the clone is
    // enabled when the original is).
    Component(const Component& other);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnCloned(const CloneMap& /*map*/) {}

private:
    friend class SceneObject;
    friend class detail::World;
    friend class detail::RoutineScheduler;
    friend struct detail::HookDetector;
    friend bool detail::ComponentDestroyBegun(const Component& found);

    // The flags first: they fill the tail of Object, which keeps components small (a component's own
    // fields start closer to its vtable pointer).
    bool enabled_ = true;
    bool awoken_ = false;           // OnCreate ran
    bool notifiedEnabled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint32_t hooks_ = 0;
    uint32_t lists_ = 0;  // which per-frame lists hold it, and whether the start queue does (World.cpp)
    int32_t order_ = 0;
    SceneObject* owner_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, the tie-breaker of execution order
    detail::ComponentCopier copier_ = nullptr;
    std::vector<RoutineHandle> routines_;
};

namespace detail {
inline bool ComponentDestroyBegun(const Component& found) {
    return found.destroying_;
}
}  // namespace detail

}  // namespace engine

// The lookup templates need SceneObject; a file that includes only this header still gets them.
#include "engine/SceneObject.h"
