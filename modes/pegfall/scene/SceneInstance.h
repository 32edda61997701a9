#pragma once
// SceneInstance<T>: the one live T of a scene, for the mode's components reached as T::Instance(). The
// first T created claims the slot; a second one, while the first lives, removes its own object; the slot
// empties when its holder is destroyed. Main thread only.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Pegfall {

template <class T>
class SceneInstance final {
public:
    SceneInstance() = delete;

    static T* Get() {
        T* held = Slot().Get();
        return held != nullptr && !held->IsDestroying() ? held : nullptr;
    }
    // True when `self` holds the slot now; false when another one lives (and `self`'s object goes).
    static bool Claim(T& self) {
        if (T* held = Get(); held != nullptr && held != &self) {
            engine::Destroy(&self.Owner());
            return false;
        }
        Slot() = engine::Ref<T>(&self);
        return true;
    }
    static void Release(const T& self) {
        if (Slot().Id() == self.Id()) Slot() = nullptr;
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};

}  // namespace Pegfall
