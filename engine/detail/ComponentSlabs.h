#pragma once
// Internal: the memory of components (Component's class-level operator new and delete).
//
// Components are served from slabs: one list of slabs per size class (16-byte steps up to
// kLargestSlabSlot bytes), 64 slots a slab, the last slot freed being the first reused. Components of one
// kind created in sequence so sit side by side, and the per-frame passes, which visit them in creation
// order within an execution order, read memory in order instead of striding over the objects, names and
// lists allocated between them. Larger components, and over-aligned ones, get the global allocator.
//
// Main thread only, like the handle table every component registers with: components are created and
// destroyed on the main thread. A component may outlive the engine instance (one built outside a scene
// object, or freed during static destruction), so slab memory lives as long as the process, except that
// TrimComponentSlabs gives back the slabs of every size class with no live component.
//
// Under AddressSanitizer every component gets the global allocator, so a use after free is still caught.
#include <cstddef>

namespace engine::detail {

inline constexpr std::size_t kLargestSlabSlot = 1024;

void* AllocateComponentMemory(std::size_t size);
// `size` is the one given to AllocateComponentMemory.
void FreeComponentMemory(void* memory, std::size_t size) noexcept;
// Gives back the slabs of each size class that holds no live component. Engine::Shutdown calls it once
// the instance's objects are gone.
void TrimComponentSlabs() noexcept;

}  // namespace engine::detail
