#pragma once
// Identity of an engine object: slot index plus generation. {0, 0} is the null id.
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    friend constexpr bool operator==(ObjectId a, ObjectId b) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(id.generation) << 32) | id.index);
    }
};
