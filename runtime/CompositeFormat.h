#pragma once
// Composite formatting in the invariant culture: "{0:00}:{1:00}", "x{0:0.#}", "{0:D2}h {1:D2}m".
//
// A format item is "{index[,alignment][:pattern]}": the argument at `index` written with `pattern` (see
// NumberFormat.h for numbers), padded with spaces to `alignment` characters (right-aligned when
// positive, left-aligned when negative). "{{" and "}}" write single braces. Texts ignore the pattern,
// booleans print "True" / "False". A malformed format, an index past the arguments or a bad pattern
// throws FormatException.
//
// Pure functions, safe to call from any thread.
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace runtime {

// One argument of a composite format. It may view the caller's text: use it within one call only.
class FormatArg {
public:
    template <std::signed_integral T>
    FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}  // NOLINT(google-explicit-constructor)
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value)
        : value_(static_cast<std::uint64_t>(value)) {}                 // NOLINT(google-explicit-constructor)
    FormatArg(bool value) : value_(value) {}                           // NOLINT(google-explicit-constructor)
    FormatArg(double value) : value_(value) {}                         // NOLINT(google-explicit-constructor)
    FormatArg(float value) : value_(value) {}                          // NOLINT(google-explicit-constructor)
    FormatArg(const Decimal& value) : value_(value) {}                 // NOLINT(google-explicit-constructor)
    FormatArg(const BigInteger& value) : value_(value) {}              // NOLINT(google-explicit-constructor)
    FormatArg(std::string_view value) : value_(value) {}               // NOLINT(google-explicit-constructor)
    FormatArg(const char* value) : value_(std::string_view(value)) {}  // NOLINT(google-explicit-constructor)
    FormatArg(const std::string& value)
        : value_(std::string_view(value)) {}  // NOLINT(google-explicit-constructor)

    std::string Format(std::string_view pattern) const;

private:
    std::variant<std::int64_t, std::uint64_t, bool, double, float, Decimal, BigInteger, std::string_view>
        value_;
};

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg(std::string_view())};
    return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace runtime
