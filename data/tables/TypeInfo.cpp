/*
 * Holds the parts of the type descriptions that need no template: converting between enumeration
 * text and 64-bit values, and deriving a short type name for logs. Parsing and name lookup both
 * scan the entry list in its stored order, so the first match wins.
 */
#include "data/tables/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "data/tables/detail/Text.h"
#include "runtime/NumberFormat.h"

namespace Nimbo::DataTableSystem {

std::optional<std::int64_t> EnumInfo::Parse(std::string_view text) const {
    text = detail::TrimWhiteSpace(text);
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    // A C++ name cannot start with a digit or a sign, so the first character settles whether this
    // is a number or names.
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        // Unsigned values are parsed as such because those above INT64_MAX do not fit the signed
        // parse; the cast keeps their bits.
        if (isUnsigned) {
            const auto value = runtime::TryParseInteger<std::uint64_t>(text);
            if (!value || *value > maxValue) return std::nullopt;
            return static_cast<std::int64_t>(*value);
        }
        const auto value = runtime::TryParseInteger<std::int64_t>(text);
        if (!value || *value < minValue) return std::nullopt;
        if (*value > 0 && static_cast<std::uint64_t>(*value) > maxValue) return std::nullopt;
        return *value;
    }
    std::uint64_t bits = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = detail::TrimWhiteSpace(text.substr(0, comma));
        bool found = false;
        for (const auto& [value, entryName] : entries) {
            if (detail::EqualsIgnoreCase(entryName, part)) {
                bits |= static_cast<std::uint64_t>(value);
                found = true;
                break;
            }
        }
        // An empty part matches no named entry, so "A," is refused as a whole.
        if (!found) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // With A = 1 and C = 4, "A, C" gives 1 | 4 = 5.
    return static_cast<std::int64_t>(bits);
}

std::optional<std::string_view> EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [entryValue, entryName] : entries)
        if (entryValue == value) return entryName;
    return std::nullopt;
}

namespace detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Drop template arguments, then the namespaces: "runtime::BigInteger" → "BigInteger".
    if (const std::size_t angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    return std::string(UnqualifiedName(name));
}

}  // namespace detail

}  // namespace Nimbo::DataTableSystem
