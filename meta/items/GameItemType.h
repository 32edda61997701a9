#pragma once
// GameItemType: the kind of a game item (a column of the item table). Money marks the currency items
// ("coin", "gem"), whose inventory changes refresh the coin counters.
#include <cstdint>
#include <string>

#include "data/tables/EnumNames.h"

namespace GameItemSystem {

enum class GameItemType : std::int32_t {
    Null = -1,
    Normal = 0,
    Money = 1,
    Energy = 2,
};
NIMBO_ENUM_NAMES(GameItemType, Null, Normal, Money, Energy);

}  // namespace GameItemSystem
