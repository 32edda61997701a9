/*
 * Connects a component to the engine core: enabling goes through the world, routines through the
 * scheduler, and memory through the component allocator. The component passes itself along as the
 * owner of its routines.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/detail/ComponentSlabs.h"
#include "engine/detail/EngineCore.h"

namespace engine {

// The other members take their header initialisers, so a copy has no owner and
// IsActiveAndEnabled() stays false until it gets one.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return detail::AllocateComponentMemory(size);
}

void Component::operator delete(void* memory, std::size_t size) noexcept {
    // The virtual destructor makes a delete through a base pointer pass the derived object's size,
    // the same one operator new received.
    detail::FreeComponentMemory(memory, size);
}

void* Component::operator new(std::size_t size, std::align_val_t alignment) {
    // Over-aligned component types bypass AllocateComponentMemory, which is given no alignment.
    return ::operator new(size, alignment);
}

void Component::operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(memory, size, alignment);
}

void Component::SetEnabled(bool enabled) {
    detail::Core().world.SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy() && !destroying_;
}

bool Component::IsDestroying() const {
    return detail::Core().world.IsDestroying(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return detail::Core().routines.Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) {
    detail::RoutineScheduler& routines = detail::Core().routines;
    if (routines.IsOwnedBy(handle, *this)) routines.Stop(handle);
}

void Component::StopRoutines(std::string_view name) {
    detail::Core().routines.StopNamed(*this, name);
}

void Component::StopAllRoutines() {
    detail::Core().routines.StopAllOf(*this);
}

}  // namespace engine
