/*
 * Maps a field kind to the smallest and largest whole number it can hold, and tests values against
 * those bounds. RangeOf picks the C++ type for the kind, and RangeOfType takes that type's limits
 * from numeric_limits.
 */
#pragma once
// Ranges of the whole-number field kinds.
#include <cstdint>
#include <limits>

#include "data/tables/TypeInfo.h"

namespace Nimbo::DataTableSystem::detail {

struct IntegerRange {
    bool isSigned = true;
    std::int64_t min = 0;
    // Unsigned because the top of an unsigned 64-bit field, 18446744073709551615, does not fit
    // std::int64_t.
    std::uint64_t max = 0;

    bool Contains(std::int64_t value) const {
        // A negative value is settled by the first test, since casting it would wrap: for SByte,
        // -1 would become 18446744073709551615 and fail against 127.
        return value >= min && (value < 0 || static_cast<std::uint64_t>(value) <= max);
    }
    bool ContainsUnsigned(std::uint64_t value) const { return value <= max; }
};

template <class T>
constexpr IntegerRange RangeOfType() {
    return {std::numeric_limits<T>::is_signed, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
            static_cast<std::uint64_t>(std::numeric_limits<T>::max())};
}

// The range of a whole-number kind (Byte … ULong); Bool is 0..1.
constexpr IntegerRange RangeOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Byte:
            return RangeOfType<std::uint8_t>();
        case FieldKind::SByte:
            return RangeOfType<std::int8_t>();
        case FieldKind::Short:
            return RangeOfType<std::int16_t>();
        case FieldKind::UShort:
            return RangeOfType<std::uint16_t>();
        case FieldKind::Int:
            return RangeOfType<std::int32_t>();
        case FieldKind::UInt:
            return RangeOfType<std::uint32_t>();
        case FieldKind::Long:
            return RangeOfType<std::int64_t>();
        case FieldKind::ULong:
            return RangeOfType<std::uint64_t>();
        default:
            return {false, 0, 1};
    }
}

constexpr bool IsWholeNumberKind(FieldKind kind) {
    // Compares enumerator order, so a whole-number kind added between Byte and ULong counts here
    // at once, yet RangeOf gives it 0..1 until it has its own case.
    return kind >= FieldKind::Byte && kind <= FieldKind::ULong;
}

}  // namespace Nimbo::DataTableSystem::detail
