#pragma once
// Internal: counters that let the engine's caches (the physics world's sync before each step and query,
// its stay-contact walk) tell in constant time that nothing they read has changed, instead of walking
// everything to find out. Each counter only grows; a cache remembers the values it was filled at.
// Main thread only, like everything they count.
#include <cstdint>

namespace engine::detail {

struct ChangeClocks {
    // One tick per change of a transform's local placement or of its parent; the transform keeps the tick
    // of its last change (TransformStamps below).
    uint64_t transforms = 0;
    // One tick per component added to or removed from an object's list.
    uint64_t componentLists = 0;
    // One tick per SceneObject::SetLayer.
    uint64_t layers = 0;
    // One tick per change of a physics surface material's friction or bounciness.
    uint64_t surfaceMaterials = 0;
    // One tick per parent link made and per engine record counted on a transform (TransformStamps::Linked),
    // each also left on every transform above the change: while a transform's tick stands, no counted
    // transform came below it. Starts at 1, so that 0 reads as never seen.
    uint64_t links = 1;
};

inline ChangeClocks gChanges;

inline ChangeClocks& Changes() {
    return gChanges;
}

}  // namespace engine::detail
