#pragma once
// ComponentMemo<T>: remembers what SceneObject::GetComponent<T>() returns for one object, for callers that
// ask the same object again and again (a pool telling its objects they were spawned and recycled). It
// looks again only when the answer can have changed: a component was added to or removed from any
// object since the last look, or the remembered component's destroy has begun. The answer is always the
// one GetComponent<T> would give.
//
// Use a memo for one object only, and only while that object is alive (check its Ref first). Main
// thread only, like every engine object.
#include <cstdint>
#include <type_traits>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/detail/ChangeClocks.h"

namespace engine {

namespace detail {
inline uint64_t ComponentListsClock() {
    return Changes().componentLists;
}
}  // namespace detail

template <class T>
class ComponentMemo {
public:
    T* Get(const SceneObject& object) {
        // With the clock unchanged, every object holds the components it held at the look, in the same
        // order. Components ahead of the found one were either not a T or already being destroyed, which
        // they stay; so only the found one's own destroy can change the answer.
        if (filled_ && clock_ == detail::ComponentListsClock() &&
            (component_ == nullptr || !detail::ComponentDestroyBegun(*component_)))
            return found_;
        found_ = object.GetComponent<T>();
        if constexpr (std::is_base_of_v<Component, T>) {
            component_ = found_;
        } else {
            component_ = dynamic_cast<Component*>(found_);
        }
        clock_ = detail::ComponentListsClock();
        filled_ = true;
        return found_;
    }

private:
    T* found_ = nullptr;
    const Component* component_ = nullptr;
    uint64_t clock_ = 0;
    bool filled_ = false;
};

}  // namespace engine
