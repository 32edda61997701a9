#pragma once
// Concat({"Scene \"", name, "\" is not registered"}): joins text pieces into one string.
// Use it instead of `"literal" + someFunctionReturningString()`, which GCC 12 at -O3 flags with a false
// -Wrestrict (an error under -Werror) once the std::string code is inlined.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline std::string Concat(std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts) out.append(p);
    return out;
}

}  // namespace engine
