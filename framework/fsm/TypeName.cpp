/*
 * Demangles a type's runtime name and cuts the qualification off its front, keeping the raw name
 * as the basis when demangling fails.
 */
#include "framework/fsm/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Nimbo::FsmSystem {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Strip the qualification of the outer name only: "a::B<c::D>" -> "B<c::D>".
    const std::string::size_type bracket = name.find('<');
    // In "a::B<c::D>" the bracket is at 4, so the backward search finds the colons at 1;
    // unbounded, it would find those at 6 and leave "D>".
    const std::string::size_type colons =
        name.rfind("::", bracket == std::string::npos ? name.npos : bracket);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace Nimbo::FsmSystem
