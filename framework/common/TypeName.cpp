/*
 * Turns the mangled names held by std::type_info into readable text. The short form is cut from
 * the full form, which comes from the C++ ABI demangler.
 */
#include "framework/common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Nimbo::detail {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    // A name that cannot be demangled comes back unchanged.
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string FullTypeName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    // The last "::" outside template brackets starts the short name.
    size_t start = 0;
    // Depth keeps separators inside template arguments from counting: "Qv::Box<Qv::Item>" is cut
    // at 4, giving "Box<Qv::Item>".
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace Nimbo::detail
