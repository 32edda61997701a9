#pragma once
// AmountType: how an item counts its amount (chosen per item kind by the item table). RoundType: how a
// multiplication or division that must give a whole number or a floored/ceiled decimal is rounded.
// Both are stored and read by number in the table asset and by name in logs and error texts.
#include <cstdint>
#include <string>

#include "data/tables/EnumNames.h"

namespace GameItemSystem {

enum class AmountType : std::int32_t {
    Undefined = 0,
    Long = 1,     // signed 64-bit whole number
    Decimal = 2,  // runtime::Decimal: 96-bit magnitude, scale 0..28
    BigInt = 3,   // runtime::BigInteger: whole number of any size
};
NIMBO_ENUM_NAMES(AmountType, Undefined, Long, Decimal, BigInt);

enum class RoundType : std::int32_t {
    Default = 0,  // meaning depends on the result's representation (AmountHandlerPro.h)
    Down = 1,     // toward minus infinity
    Up = 2,       // toward plus infinity
};
NIMBO_ENUM_NAMES(RoundType, Default, Down, Up);

// "Long", "BigInt", ...; a value outside the enumeration gives its number ("7").
inline std::string AmountTypeName(AmountType type) {
    return Nimbo::DataTableSystem::EnumName(type);
}
inline std::string RoundTypeName(RoundType type) {
    return Nimbo::DataTableSystem::EnumName(type);
}

}  // namespace GameItemSystem
