/*
 * Ties an object's lifetime to its handle slot and passes destroy requests to the world.
 * Construction acquires an id and destruction releases it; both destroy functions ignore null or
 * dead objects before they check the thread.
 */
#include "engine/Object.h"

#include "engine/Assert.h"
#include "engine/detail/EngineCore.h"
#include "engine/detail/MainThread.h"

namespace engine {

Object::Object(std::string name) : id_(detail::Handles().Acquire(this)), name_(std::move(name)) {}

// destroyRequested_ is not copied, so a copy of an object queued for destruction starts unqueued.
Object::Object(const Object& other) : id_(detail::Handles().Acquire(this)), name_(other.name_) {}

Object::~Object() {
    ReleaseHandle();
}

void Object::ReleaseHandle() {
    detail::Handles().Release(id_);
}

void Destroy(Object* object, float delaySeconds) {
    if (object == nullptr || !object->IsAlive()) return;
    if (!ENGINE_CHECK(detail::IsMainThread(), "Destroy is main-thread only")) return;
    detail::Core().world.RequestDestroy(*object, static_cast<double>(delaySeconds));
}

void DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    if (!ENGINE_CHECK(detail::IsMainThread(), "DestroyImmediate is main-thread only")) return;
    detail::Core().world.DestroyNow(*object);
}

}  // namespace engine
