#pragma once
// Internal: the process-wide slot table behind `Ref<T>`. A slot holds the live object and a generation;
// releasing a slot bumps the generation, so every handle taken before reads as dead forever after,
// also across engine resets (the table is never cleared). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/ObjectId.h"

namespace engine {
class Object;
}

namespace engine::detail {

class HandleTable {
public:
    ObjectId Acquire(Object* object);
    void Release(ObjectId id);
    Object* Resolve(ObjectId id) const noexcept {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

// The one table. Never destroyed, so handles stay safe to test during static destruction.
HandleTable& Handles();

}  // namespace engine::detail
