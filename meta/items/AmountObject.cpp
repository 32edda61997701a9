/*
 * Reads back the number held in the variant. Type turns the active alternative into an AmountType,
 * the three typed readers return the number or raise an error naming both representations, and
 * ToString picks its reader by Type, so it does not run into that error.
 */
#include "meta/items/AmountObject.h"

#include "meta/items/GameItemException.h"

namespace GameItemSystem {

namespace {

// Declared noreturn because each typed reader ends with this call and has no value to return after
// it.
[[noreturn]] void WrongRepresentation(AmountType wanted, AmountType held) {
    throw GameItemException("Amount object is not " + AmountTypeName(wanted) + ": it holds " +
                            AmountTypeName(held));
}

}  // namespace

// The case numbers are positions in the Value variant, so its alternatives must keep their order.
// Index 0, the monostate, falls to default.
AmountType AmountObject::Type() const noexcept {
    switch (value_.index()) {
        case 1:
            return AmountType::Long;
        case 2:
            return AmountType::Decimal;
        case 3:
            return AmountType::BigInt;
        default:
            return AmountType::Undefined;
    }
}

std::int64_t AmountObject::Long() const {
    if (const auto* value = std::get_if<std::int64_t>(&value_)) return *value;
    WrongRepresentation(AmountType::Long, Type());
}

const runtime::Decimal& AmountObject::Decimal() const {
    if (const auto* value = std::get_if<runtime::Decimal>(&value_)) return *value;
    WrongRepresentation(AmountType::Decimal, Type());
}

const runtime::BigInteger& AmountObject::BigInt() const {
    if (const auto* value = std::get_if<runtime::BigInteger>(&value_)) return *value;
    WrongRepresentation(AmountType::BigInt, Type());
}

std::string AmountObject::ToString() const {
    switch (Type()) {
        case AmountType::Long:
            return std::to_string(Long());
        case AmountType::Decimal:
            return Decimal().ToString();
        case AmountType::BigInt:
            return BigInt().ToString();
        default:
            return {};
    }
}

}  // namespace GameItemSystem
