#pragma once
// The change events of the inventory (InventoryDI::OnGameItemChanged).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/EnumNames.h"

namespace GameItemSystem {

enum class GameItemChangedType : std::int32_t {
    Add = 0,          // a new instance node
    Remove = 1,       // an instance node deleted
    SaveChanges = 2,  // an instance's fields (and perhaps its amount) written back
    Amount = 3,       // a singleton's amount changed (or its node made by a plus or a set)
};
NIMBO_ENUM_NAMES(GameItemChangedType, Add, Remove, SaveChanges, Amount);

struct OnGameItemChangedData {
    std::string id;     // the item id
    std::string nftId;  // the key of the instance node
    GameItemChangedType changedType = GameItemChangedType::Add;
};

// The field names of an instance node: only "id" and "amount" are stored; the node's key is its nftId.
class GameItemDataField final {
public:
    GameItemDataField() = delete;

    static constexpr std::string_view nftId = "nftId";
    static constexpr std::string_view id = "id";
    static constexpr std::string_view amount = "amount";
};

}  // namespace GameItemSystem
