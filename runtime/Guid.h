#pragma once
// A 128-bit globally unique identifier. Value type; thread-safe.
// Text form "D": 32 lower-case hex digits in groups 8-4-4-4-12, e.g. "0f8fad5b-d9cb-469f-a165-70867728950e".
// The bytes are kept in text order (the first byte gives the first two hex digits).
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class Guid final {
public:
    using ByteArray = std::array<std::uint8_t, 16>;

    // The empty Guid, all zero.
    constexpr Guid() noexcept = default;
    constexpr explicit Guid(const ByteArray& bytes) noexcept : bytes_(bytes) {}

    // A random version-4 Guid from the operating system's cryptographic random source.
    static Guid NewGuid();

    static constexpr Guid Empty() noexcept { return Guid(); }

    // Parses the "D" form exactly: 36 characters, hex digits of either case, dashes at 8, 13, 18 and 23.
    // No braces, no surrounding white space. nullopt for anything else.
    static std::optional<Guid> TryParse(std::string_view text) noexcept;

    // The "D" form, lower case.
    std::string ToString() const;

    constexpr bool IsEmpty() const noexcept { return *this == Guid(); }
    constexpr const ByteArray& Bytes() const noexcept { return bytes_; }

    friend constexpr bool operator==(const Guid&, const Guid&) noexcept = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) noexcept = default;

private:
    ByteArray bytes_{};
};

}  // namespace runtime

template <>
struct std::hash<runtime::Guid> {
    std::size_t operator()(const runtime::Guid& guid) const noexcept {
        std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the 16 bytes
        for (const auto b : guid.Bytes()) h = (h ^ b) * 0x100000001b3ull;
        return static_cast<std::size_t>(h);
    }
};
