#pragma once
// Internal to the World's own source files (World*.cpp): what they share beside World.h.
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/detail/EngineCore.h"
#include "engine/detail/World.h"

namespace engine::detail::world {

inline constexpr std::array<uint32_t, kPassCount> kPassHook = {kHookFixedStep, kHookUpdate, kHookLateUpdate,
                                                        kHookGui};
// The bit of Component::lists_ past the pass lists': the start queue (or the batch a start point is
// working through) holds an entry of the component, which its next start needs no second one of.
inline constexpr uint32_t kStartListed = 1u << kPassCount;

// Counts a sync call in progress for the time of a scope.
class Syncing {
public:
    explicit Syncing(uint32_t& depth) : depth_(depth) { ++depth_; }
    Syncing(const Syncing&) = delete;
    Syncing& operator=(const Syncing&) = delete;
    ~Syncing() { --depth_; }

private:
    uint32_t& depth_;
};

template <class T>
inline T* Resolve(ObjectId id) {
    return static_cast<T*>(Handles().Resolve(id));
}

// Runs a hook; an exception is logged with the component as context and goes no further. Inlined
// always: a pass calls it from more than one place of its loop, and an outlined copy would add a call per
// component.
template <class F>
[[gnu::always_inline]] inline void Guard(Component& component, F&& call) {
    try {
        call();
    } catch (...) {
        Log::Exception(std::current_exception(), &component);
    }
}

inline bool ByOrder(int32_t orderA, uint64_t seqA, int32_t orderB, uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

// a / b, and 0 for b = 0. Dividing by exactly 1 leaves every value but a NaN as it is, so the common
// unscaled parent skips the division.
inline float SafeDivide(float a, float b) {
    if (b == 1.0f && !std::isnan(a)) return a;
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace engine::detail::world
