#pragma once
// Internal: the raw identity inside tween handles: a slot of the tween system, the slot's generation
// when the tween was made, and the engine epoch (so handles taken before Engine::Reset read as dead).
#include <cstdint>

namespace engine::detail {

struct TweenRef {
    uint32_t index = 0;  // 0: null
    uint32_t generation = 0;
    uint32_t epoch = 0;
    friend constexpr bool operator==(TweenRef, TweenRef) = default;
};

class TweenCore;
// The live (not killed) tween the ref names, or nullptr.
TweenCore* Resolve(TweenRef ref);

}  // namespace engine::detail
