#pragma once
// Unit: a value that carries no data; it has exactly one value, Unit::Default. All units are equal, hash to
// 0 and read "()".
#include <cstddef>
#include <functional>
#include <string>

namespace Nimbo::RxSystem {

struct Unit {
    static const Unit Default;

    friend constexpr bool operator==(Unit, Unit) noexcept { return true; }
    bool Equals(Unit) const noexcept { return true; }
    std::string ToString() const { return "()"; }
};

inline constexpr Unit Unit::Default{};

}  // namespace Nimbo::RxSystem

template <>
struct std::hash<Nimbo::RxSystem::Unit> {
    std::size_t operator()(Nimbo::RxSystem::Unit) const noexcept { return 0; }
};
