#pragma once
// AmountObject: one amount in memory, a 64-bit whole number, a decimal or a big integer, tagged with its
// representation; or none (AmountType::Undefined), the value of a default-made object.
//
// A plain immutable value: every operation that changes an amount makes a new object and the owner
// replaces its own (AmountHandlerPro), so copies held by two item instances never affect each other.
// Reading an object as a representation it does not hold raises GameItemException.
#include <cstdint>
#include <string>
#include <variant>

#include "meta/items/AmountType.h"
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

namespace GameItemSystem {

class AmountObject {
public:
    AmountObject() = default;
    static AmountObject FromLong(std::int64_t value) { return AmountObject(Value(value)); }
    static AmountObject FromDecimal(const runtime::Decimal& value) { return AmountObject(Value(value)); }
    static AmountObject FromBigInt(const runtime::BigInteger& value) { return AmountObject(Value(value)); }

    // The representation held; Undefined for none.
    AmountType Type() const noexcept;
    bool IsNone() const noexcept { return value_.index() == 0; }

    // The number as held; GameItemException "Amount object is not <type>: it holds <held>" otherwise.
    std::int64_t Long() const;
    const runtime::Decimal& Decimal() const;
    const runtime::BigInteger& BigInt() const;

    // The number's invariant text ("12", "1.50", "1267650600228229401496703205376"); "" for none.
    std::string ToString() const;

    // Same representation and equal number (1.5 and 1.50 are equal).
    friend bool operator==(const AmountObject& a, const AmountObject& b) noexcept {
        return a.value_ == b.value_;
    }

private:
    using Value = std::variant<std::monostate, std::int64_t, runtime::Decimal, runtime::BigInteger>;
    explicit AmountObject(Value value) : value_(std::move(value)) {}

    Value value_;
};

}  // namespace GameItemSystem
