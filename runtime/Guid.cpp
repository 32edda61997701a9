/*
 * Creates 128-bit identifiers and converts them to and from dashed hex text. TryParse and ToString
 * use the same byte order and dash places, so parsing printed text restores the same bytes.
 */
#include "runtime/Guid.h"

#include "runtime/SecureRandom.h"

namespace runtime {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kDashes[] = {8, 13, 18, 23};

int HexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDashPosition(std::size_t i) noexcept {
    for (const auto d : kDashes) {
        if (i == d) return true;
    }
    return false;
}

}  // namespace

Guid Guid::NewGuid() {
    ByteArray bytes{};
    SecureRandom::Fill(bytes);
    // Keeps the low four random bits and forces the high four to 0100, so 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) noexcept {
    if (text.size() != 36) return std::nullopt;
    ByteArray bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDashPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = HexValue(text[i]);
        if (v < 0) return std::nullopt;
        auto& b = bytes[nibble / 2];
        // The first digit of a pair overwrites the byte and the second is merged in: "4b" gives
        // 0x40, then 0x4B. Four dashes leave 32 digits, so the index stops at 15.
        b = static_cast<std::uint8_t>(nibble % 2 == 0 ? v << 4 : b | v);
        ++nibble;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Byte indexes, not text positions.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes_[i] >> 4]);
        out.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return out;
}

}  // namespace runtime
