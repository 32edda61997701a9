#include "engine/detail/HandleTable.h"

#include <limits>

namespace engine::detail {

ObjectId HandleTable::Acquire(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{nullptr, 1});
    }
    slots_[index].object = object;
    ++live_;
    return ObjectId{index, slots_[index].generation};
}

void HandleTable::Release(ObjectId id) {
    if (Resolve(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    --live_;
    if (slot.generation == std::numeric_limits<uint32_t>::max()) return;  // retire: never reuse this slot
    ++slot.generation;
    free_.push_back(id.index);
}

HandleTable& Handles() {
    static HandleTable* table = new HandleTable();  // intentionally never freed (see header)
    return *table;
}

}  // namespace engine::detail
