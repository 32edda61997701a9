#pragma once
// Internal: the process-wide slot map behind `Ref<T>`. A slot holds the live object; releasing it retires
// the key (SlotMap.h), so every handle taken before reads as dead forever after, also across engine
// resets (the table is never cleared). Main thread only.
#include <cstdint>

#include "engine/ObjectId.h"
#include "engine/detail/SlotMap.h"

namespace engine {
class Object;
}

namespace engine::detail {

class HandleTable {
public:
    ObjectId Acquire(Object* object) {
        const SlotKey key = slots_.Insert(object);
        return ObjectId{key.index, key.generation};
    }
    void Release(ObjectId id) {
        if (slots_.Erase(SlotKey{id.index, id.generation})) ++releases_;
    }
    Object* Resolve(ObjectId id) const noexcept {
        Object* const* object = slots_.Find(SlotKey{id.index, id.generation});
        return object != nullptr ? *object : nullptr;
    }
    size_t LiveCount() const { return slots_.Count(); }
    // Handles released so far: while it stays the same, every object that was alive still is.
    uint64_t ReleaseCount() const noexcept { return releases_; }

private:
    SlotMap<Object*> slots_;
    uint64_t releases_ = 0;
};

// The one table. Never destroyed, so handles stay safe to test during static destruction. Inline: every
// handle lookup starts here.
inline HandleTable& Handles() {
    static HandleTable* table = new HandleTable();  // intentionally never freed
    return *table;
}

}  // namespace engine::detail
