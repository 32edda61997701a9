#pragma once
// Internal: what AddComponent<T> learns about T at compile time.
// - hooks: which per-frame, app and life-cycle hooks T overrides, so frame passes visit only components
//   that have work and activation walks know when no code of T can run. A hook counts as "not overridden"
//   only when `&T::Hook` provably names Component's own; an override the detector cannot see (private in T)
//   is conservatively treated as present.
// - execution order: `static constexpr int kExecutionOrder` on T (public), else 0.
// - copier: T's copy constructor, used by cloning; null when T is not copyable.
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {
class Component;
}

namespace engine::detail {

enum HookBit : uint32_t {
    kHookFixedStep = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookGui = 1u << 3,
    kHookAppPause = 1u << 4,
    kHookAppFocus = 1u << 5,
    kHookAppQuit = 1u << 6,
    kHookCreate = 1u << 7,
    kHookEnable = 1u << 8,
    kHookDisable = 1u << 9,
};

using ComponentCopier = std::unique_ptr<Component> (*)(const Component&);

struct ComponentTraits {
    uint32_t hooks = 0;
    int32_t executionOrder = 0;
    ComponentCopier copier = nullptr;
};

#define NIMBO_ENGINE_HOOK_DETECT(Name, Signature)                                                     \
    template <class T>                                                                                \
    static constexpr bool Overrides##Name() {                                                         \
        if constexpr (requires { &T::Name; }) {                                                       \
            return !std::is_same_v<decltype(&T::Name), std::type_identity_t<Signature> Component::*>; \
        } else {                                                                                      \
            return true;                                                                              \
        }                                                                                             \
    }

// Friend of Component, so that a hook T leaves alone is visible through T.
struct HookDetector {
    NIMBO_ENGINE_HOOK_DETECT(OnFixedStep, void())
    NIMBO_ENGINE_HOOK_DETECT(OnUpdate, void())
    NIMBO_ENGINE_HOOK_DETECT(OnLateUpdate, void())
    NIMBO_ENGINE_HOOK_DETECT(OnGui, void())
    NIMBO_ENGINE_HOOK_DETECT(OnAppPause, void(bool))
    NIMBO_ENGINE_HOOK_DETECT(OnAppFocus, void(bool))
    NIMBO_ENGINE_HOOK_DETECT(OnAppQuit, void())
    NIMBO_ENGINE_HOOK_DETECT(OnCreate, void())
    NIMBO_ENGINE_HOOK_DETECT(OnEnable, void())
    NIMBO_ENGINE_HOOK_DETECT(OnDisable, void())

    template <class T>
    static constexpr uint32_t HooksOf() {
        uint32_t mask = 0;
        if constexpr (OverridesOnFixedStep<T>()) mask |= kHookFixedStep;
        if constexpr (OverridesOnUpdate<T>()) mask |= kHookUpdate;
        if constexpr (OverridesOnLateUpdate<T>()) mask |= kHookLateUpdate;
        if constexpr (OverridesOnGui<T>()) mask |= kHookGui;
        if constexpr (OverridesOnAppPause<T>()) mask |= kHookAppPause;
        if constexpr (OverridesOnAppFocus<T>()) mask |= kHookAppFocus;
        if constexpr (OverridesOnAppQuit<T>()) mask |= kHookAppQuit;
        if constexpr (OverridesOnCreate<T>()) mask |= kHookCreate;
        if constexpr (OverridesOnEnable<T>()) mask |= kHookEnable;
        if constexpr (OverridesOnDisable<T>()) mask |= kHookDisable;
        return mask;
    }
};

#undef NIMBO_ENGINE_HOOK_DETECT

template <class T>
constexpr int32_t ExecutionOrderOf() {
    if constexpr (requires {
                      { T::kExecutionOrder } -> std::convertible_to<int32_t>;
                  }) {
        return static_cast<int32_t>(T::kExecutionOrder);
    } else {
        return 0;
    }
}

template <class T>
std::unique_ptr<Component> CopyComponent(const Component& source) {
    return std::make_unique<T>(static_cast<const T&>(source));
}

template <class T>
ComponentTraits TraitsOf() {
    ComponentTraits traits;
    traits.hooks = HookDetector::HooksOf<T>();
    traits.executionOrder = ExecutionOrderOf<T>();
    if constexpr (std::is_copy_constructible_v<T>) traits.copier = &CopyComponent<T>;
    return traits;
}

}  // namespace engine::detail
