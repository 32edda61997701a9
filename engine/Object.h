#pragma once
// Object: the base of everything the engine hands out by handle (scene objects, components, data assets).
// Each object has a name and an identity slot; `Ref<T>` handles test whether it still lives.
#include <string>
#include <string_view>

#include "engine/ObjectId.h"
#include "engine/Ref.h"

namespace engine {

namespace detail {
class World;
}

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // True until the object is destroyed (see Ref for when that happens).
    bool IsAlive() const { return detail::Handles().Resolve(id_) == this; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

protected:
    explicit Object(std::string name = {});
    // A copy is a new object with the same name (used by cloning and asset copies).
    Object(const Object& other);

private:
    friend class detail::World;
    // Kills every handle to this object; idempotent. Memory is freed later by the owner.
    void ReleaseHandle();

    ObjectId id_;
    std::string name_;
    bool destroyRequested_ = false;  // an end-of-frame destroy is queued
};

// End-of-frame destroy: the object (a scene object with its children, one component, or a data asset)
// gets its disable and destroy hooks and dies at the current frame's destroy point (outside a frame: at
// the next frame's). With a positive delay, at the first destroy point whose scaled time has reached
// now + delay. A null or dead object, or a second request, changes nothing.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Immediate destroy: hooks run and handles die before this returns; memory is kept until the frame's
// destroy point, so code already running on the object (its own hook) stays safe.
void DestroyImmediate(Object* object);

template <class T>
void Destroy(const Ref<T>& object, float delaySeconds = 0.0f) {
    Destroy(static_cast<Object*>(object.Get()), delaySeconds);
}
template <class T>
void DestroyImmediate(const Ref<T>& object) {
    DestroyImmediate(static_cast<Object*>(object.Get()));
}

}  // namespace engine
