#pragma once
// SecureRandom: bytes from the operating system's cryptographic random source (through the crypto
// library's generator, which the OS seeds), for values that must not be guessable: identifiers, passwords.
// Thread-safe.
#include <cstddef>
#include <cstdint>
#include <span>

namespace runtime {

class SecureRandom final {
public:
    SecureRandom() = delete;

    // Fills `bytes` with random bytes.
    static void Fill(std::span<std::uint8_t> bytes);
    // A uniformly drawn whole number in 0..bound-1 (no modulo bias). `bound` must be positive.
    static std::size_t NextBelow(std::size_t bound);
};

}  // namespace runtime
