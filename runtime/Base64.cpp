/*
 * Converts bytes to Base64 text and back. Encode packs three bytes into 24 bits and looks up four
 * 6-bit values in kAlphabet. TryDecode reverses this through kDecode, a table built from the same
 * alphabet at compile time, so the two directions cannot drift apart. Decode runs TryDecode and
 * turns its nullopt into a FormatException.
 */
#include "runtime/Base64.h"

#include <array>
#include <cstdint>

namespace runtime {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The three markers lie above 63, so they can never be mistaken for a 6-bit value.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kSpace = 0xFE;
constexpr std::uint8_t kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    // Zero is the value of 'A', so entries left at zero would let every unlisted character decode
    // as 'A'.
    for (auto& v : table) v = kInvalid;
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    table[' '] = kSpace;
    table['\t'] = kSpace;
    table['\r'] = kSpace;
    table['\n'] = kSpace;
    table['='] = kPad;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(ByteSpan bytes) {
    std::string out;
    // Rounding up to whole groups gives the exact length: 4 bytes make (4 + 2) / 3 * 4 = 8
    // characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 0x3F]);
        out.push_back(kAlphabet[(v >> 6) & 0x3F]);
        out.push_back(kAlphabet[v & 0x3F]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two characters, the second with four zero low bits: 0x4D gives 19 and 16,
        // so "TQ==".
        const std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 0x3F]);
        out.append("==");
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 0x3F]);
        out.push_back(kAlphabet[(v >> 6) & 0x3F]);
        out.push_back('=');
    }
    return out;
}

std::optional<Bytes> Base64::TryDecode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;  // sextets of the current group, most significant first
    int inGroup = 0;          // alphabet characters in the current group
    int pads = 0;             // '=' seen; once non-zero only '=' and white space may follow
    for (const char c : text) {
        // The cast matters where char is signed: a byte above 0x7F would otherwise be a negative
        // index.
        const std::uint8_t v = kDecode[static_cast<unsigned char>(c)];
        if (v == kSpace) continue;
        if (v == kInvalid) return std::nullopt;
        if (v == kPad) {
            // Padding completes a group of two ("xx==") or three ("xxx=") characters.
            if (inGroup + pads < 2 || inGroup + pads >= 4) return std::nullopt;
            ++pads;
            continue;
        }
        if (pads != 0) return std::nullopt;  // data after padding
        group = (group << 6) | v;
        if (++inGroup == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            inGroup = 0;
        }
    }
    if (pads == 0) {
        // Unpadded text must end on a full group, so "TQ" is refused.
        if (inGroup != 0) return std::nullopt;
        return out;
    }
    if (inGroup + pads != 4) return std::nullopt;
    // The first '=' needs at least two characters, so two or three remain here. Two hold 12 bits,
    // of which the low 4 are dropped: "TQ==" gives 1232 >> 4 = 77. Three hold 18 bits, of which
    // the low 2 are dropped.
    if (inGroup == 2) {
        out.push_back(static_cast<std::uint8_t>(group >> 4));
    } else {
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

Bytes Base64::Decode(std::string_view text) {
    auto bytes = TryDecode(text);
    if (!bytes) {
        throw FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
            "padding characters, or an illegal character among the padding characters.");
    }
    // Without the move, the bytes would be copied out of the optional.
    return std::move(*bytes);
}

}  // namespace runtime
