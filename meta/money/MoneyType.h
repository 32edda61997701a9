#pragma once
// The enumerations of the money module.
#include <cstdint>
#include <string>

#include "data/tables/EnumNames.h"

namespace DataSystem::Money {

enum class MoneyType : std::int32_t { Null = -1, Coin = 0, Gem = 1 };
NIMBO_ENUM_NAMES(MoneyType, Null, Coin, Gem);

enum class MoneyTransactionType : std::int32_t { Null = -1, Increase = 0, Decrease = 1 };
NIMBO_ENUM_NAMES(MoneyTransactionType, Null, Increase, Decrease);

// Cancel is part of the stored vocabulary; no request produces it.
enum class MoneyTransactionResult : std::int32_t {
    Null = -1,
    Success = 0,
    NotEnough = 1,
    Cancel = 2,
    Error = 3
};
NIMBO_ENUM_NAMES(MoneyTransactionResult, Null, Success, NotEnough, Cancel, Error);

inline std::string MoneyTypeName(MoneyType type) {
    return Nimbo::DataTableSystem::EnumName(type);
}

}  // namespace DataSystem::Money
