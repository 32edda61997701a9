#include "engine/detail/ComponentSlabs.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define NIMBO_COMPONENTS_USE_GLOBAL_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIMBO_COMPONENTS_USE_GLOBAL_ALLOCATOR 1
#endif
#endif

namespace engine::detail {

#if defined(NIMBO_COMPONENTS_USE_GLOBAL_ALLOCATOR)

void* AllocateComponentMemory(std::size_t size) {
    return ::operator new(size);
}

void FreeComponentMemory(void* memory, std::size_t size) noexcept {
    ::operator delete(memory, size);
}

void TrimComponentSlabs() noexcept {}

#else

namespace {

constexpr std::size_t kGranule = 16;  // the global allocator's alignment, kept by every slot
constexpr std::size_t kClassCount = kLargestSlabSlot / kGranule;
constexpr std::size_t kSlotsPerSlab = 64;
// Slabs start on a cache line, so a component whose size is a multiple of one spans no more lines
// than it must; the link to the next slab of the class sits after the slots.
constexpr std::align_val_t kSlabAlignment{64};
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kGranule);

struct FreeSlot {
    FreeSlot* next;
};

struct Slab {
    Slab* next;
};

struct SizeClass {
    FreeSlot* free;      // freed slots, last freed first
    std::byte* bump;     // the newest slab's first never-used slot
    std::byte* bumpEnd;  // the end of the newest slab's slots (where its link is)
    Slab* slabs;
    std::size_t live;
};

// Plain data, constant-initialised and never destroyed: components freed during static destruction
// still find it.
constinit std::array<SizeClass, kClassCount> gClasses{};

constexpr std::size_t ClassIndex(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

constexpr std::size_t SlotsBytes(std::size_t index) {
    return kSlotsPerSlab * (index + 1) * kGranule;
}

void AddSlab(SizeClass& sizeClass, std::size_t index) {
    const std::size_t slotsBytes = SlotsBytes(index);
    auto* memory = static_cast<std::byte*>(::operator new(slotsBytes + sizeof(Slab), kSlabAlignment));
    sizeClass.slabs = new (memory + slotsBytes) Slab{sizeClass.slabs};
    sizeClass.bump = memory;
    sizeClass.bumpEnd = memory + slotsBytes;
}

}  // namespace

void* AllocateComponentMemory(std::size_t size) {
    if (size == 0 || size > kLargestSlabSlot) return ::operator new(size);
    const std::size_t index = ClassIndex(size);
    SizeClass& sizeClass = gClasses[index];
    void* slot = nullptr;
    if (sizeClass.free != nullptr) {
        FreeSlot* reused = sizeClass.free;
        sizeClass.free = reused->next;
        reused->~FreeSlot();
        slot = reused;
    } else {
        if (sizeClass.bump == sizeClass.bumpEnd) AddSlab(sizeClass, index);
        slot = sizeClass.bump;
        sizeClass.bump += (index + 1) * kGranule;
    }
    ++sizeClass.live;
    return slot;
}

void FreeComponentMemory(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    if (size == 0 || size > kLargestSlabSlot) {
        ::operator delete(memory, size);
        return;
    }
    SizeClass& sizeClass = gClasses[ClassIndex(size)];
    sizeClass.free = new (memory) FreeSlot{sizeClass.free};
    --sizeClass.live;
}

void TrimComponentSlabs() noexcept {
    for (std::size_t index = 0; index < kClassCount; ++index) {
        SizeClass& sizeClass = gClasses[index];
        if (sizeClass.live != 0) continue;
        const std::size_t slotsBytes = SlotsBytes(index);
        for (Slab* slab = sizeClass.slabs; slab != nullptr;) {
            Slab* next = slab->next;
            ::operator delete(reinterpret_cast<std::byte*>(slab) - slotsBytes, slotsBytes + sizeof(Slab),
                              kSlabAlignment);
            slab = next;
        }
        sizeClass = SizeClass{};
    }
}

#endif

}  // namespace engine::detail
