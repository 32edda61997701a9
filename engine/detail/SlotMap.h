#pragma once
// Internal: SlotMap<T>, values in numbered slots, each named by a key (index, generation). The engine's
// objects (HandleTable), routines, tweens and physics records all live in one.
//
// - Index 0 is never used: a key with index 0 is the null key.
// - Insert reuses the slot released last (else appends one); a slot's generation starts at 1 and grows
//   by one each time its value is erased, so a key taken before reads dead forever after.
// - Overflow: a slot erased while its generation is at the maximum is retired (never reused), so no key
//   can ever name a later value.
// - Erase first marks the slot free, then destroys the old value: while that value's destructor runs,
//   its key already reads dead.
// With kStableAddresses the values live in a deque: a pointer to a value stays valid while it is in use,
// even across later inserts. `Generation` is uint32_t in the engine; a narrower one shows the overflow
// rule in tests. Not thread-safe.
#include <cstdint>
#include <deque>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::detail {

struct SlotKey {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(const SlotKey&, const SlotKey&) = default;
};

template <class T, bool kStableAddresses = false, class Generation = uint32_t>
class SlotMap {
public:
    SlotKey Insert(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        slot.used = true;
        ++count_;
        return SlotKey{index, slot.generation};
    }

    // The value the key names, or null (null key, out of range, erased, or an older generation).
    T* Find(SlotKey key) noexcept {
        if (key.index == 0 || key.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[key.index];
        return slot.used && slot.generation == key.generation ? &slot.value : nullptr;
    }
    const T* Find(SlotKey key) const noexcept { return const_cast<SlotMap*>(this)->Find(key); }

    // The value in slot `index` while it is in use, whatever the generation; else null.
    T* FindAt(uint32_t index) noexcept {
        if (index == 0 || index >= slots_.size()) return nullptr;
        Slot& slot = slots_[index];
        return slot.used ? &slot.value : nullptr;
    }
    const T* FindAt(uint32_t index) const noexcept { return const_cast<SlotMap*>(this)->FindAt(index); }

    // The key of slot `index` while it is in use; else the null key.
    SlotKey KeyAt(uint32_t index) const noexcept {
        if (index == 0 || index >= slots_.size() || !slots_[index].used) return SlotKey{};
        return SlotKey{index, slots_[index].generation};
    }

    // Erases the value the key names; false when it names none.
    bool Erase(SlotKey key) {
        if (Find(key) == nullptr) return false;
        EraseAt(key.index);
        return true;
    }
    // Erases the value in slot `index`, if it is in use.
    void EraseAt(uint32_t index) {
        if (FindAt(index) == nullptr) return;
        Slot& slot = slots_[index];
        [[maybe_unused]] T old = std::move(slot.value);
        slot.value = T{};
        slot.used = false;
        --count_;
        if (slot.generation != std::numeric_limits<Generation>::max()) {
            ++slot.generation;
            free_.push_back(index);
        }
        // `old` is destroyed here, after the slot reads free.
    }

    // Forgets every slot, generations included. Only for maps whose keys also carry an epoch that changes
    // with the clear (otherwise an old key could name a new value).
    void Clear() {
        slots_.clear();
        slots_.emplace_back();
        free_.clear();
        count_ = 0;
    }

    // One past the highest slot index made: the bound for walking slots with FindAt.
    uint32_t IndexLimit() const noexcept { return static_cast<uint32_t>(slots_.size()); }
    size_t Count() const noexcept { return count_; }

private:
    struct Slot {
        T value{};
        Generation generation = 1;
        bool used = false;
    };
    using Container = std::conditional_t<kStableAddresses, std::deque<Slot>, std::vector<Slot>>;

    Container slots_ = Container(1);  // slot 0: the null key
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace engine::detail
