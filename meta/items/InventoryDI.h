#pragma once
// InventoryDI: the player's items, in the default save database under the top-level node "inventory":
//
//     inventory / <nftId> / "id"       text, the item table id
//                         / "amount"   number in the representation of the item's AmountType
//                         / …          fields of the row's data handler
//
// nftId is an automatic key of the inventory node ("1", "2", …: the next number not in use). A singleton
// kind has at most one node, which holds the whole amount; a plain kind gets a node per add, and its
// amount is the sum over its nodes. Ids are compared as exact text.
//
// Refusals are logged as errors (ErrorMessageUtility's texts and those quoted below); the inventory stays
// unchanged and no event is emitted. An id without a table row: the operations that look the row up log
// "Cannot find row with id: <id>" and raise GameItemException before anything is written. Arithmetic
// errors of AmountHandlerPro (a conversion out of range, a 64-bit overflow) propagate with the amount
// node unchanged. Queries that walk the inventory skip a node whose id has no table row (a damaged save,
// an item taken out of the table), logging the miss, so one bad node never hides the others.
//
// Events: every change emits OnGameItemChanged once, after the nodes are written (main thread).
//
// Main thread only. Each node access takes the save database's lock; the walks hold it for the walk.
// Instances are rebuilt from the nodes at every read (no cache); singleton lookups go through
// DictSingletonLookUp and touch one node.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/rx/Observable.h"
#include "meta/items/AmountObject.h"
#include "meta/items/AmountType.h"
#include "meta/items/DictSingletonLookUp.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemException.h"
#include "meta/items/GameItemType.h"
#include "meta/items/OnGameItemChangedData.h"
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace GameItemSystem {

class InventoryDI final {
public:
    using NodePtr = std::shared_ptr<Nimbo::SaveGameSystem::SGNode>;
    using DataPtr = std::shared_ptr<GameItemData>;
    using Decimal = runtime::Decimal;
    using BigInteger = runtime::BigInteger;

    static constexpr std::string_view inventory_key = "inventory";

    InventoryDI() = delete;

    // Emitted after every change; lives for the whole process.
    static Nimbo::RxSystem::Observable<OnGameItemChangedData>& OnGameItemChanged();
    // The lookup of the current run.
    static DictSingletonLookUp& dictSingletonLookUp();

    // The node "inventory" of the default database, created when missing.
    static NodePtr InventoryNode();

    // Adds the instance: amount not above 0 logs "Cannot add game item data with amount == 0" and gives
    // none; a held singleton gets the amount added (an Amount event) and gives its node's key; otherwise
    // a new node (an Add event) whose key is returned. data.nftId is not changed.
    static std::optional<std::string> Add(GameItemData& data);
    // GameItemData(id) with the amount set (1 for the first form), then Add(data); returns the data.
    static DataPtr Add(std::string_view id);
    static DataPtr Add(std::string_view id, std::int64_t amount);
    static DataPtr Add(std::string_view id, const Decimal& amount);
    static DataPtr Add(std::string_view id, const BigInteger& amount);
    // Add of each, in order; none where an item was refused.
    static std::vector<std::optional<std::string>> AddList(const std::vector<DataPtr>& list);
    // Not a pack: Add(data) and [data]. A pack: its handler's Unpack (one level) or UnpackComplete, then Add
    // of each part in order; the parts.
    static std::vector<DataPtr> AddUnpack(const DataPtr& data);
    static std::vector<DataPtr> AddUnpackComplete(const DataPtr& data);

    // By the type, the overload below with the object's number; Undefined raises "Amount type is
    // undefined"; another value logs "Not code for amount type: <value>" and does nothing.
    static void PlusAmount(std::string_view id, const AmountObject& amountObj,
                           GameItemSystem::AmountType amountType);
    // Singleton only. Not held: a node holding the amount is made (0 accepted). An Amount event.
    static void PlusAmount(std::string_view id, std::int64_t amount);
    static void PlusAmount(std::string_view id, const Decimal& amount);
    static void PlusAmount(std::string_view id, const BigInteger& amount);
    // 0 is true for any id (nothing looked up). Singleton only; false when not held or when the value is
    // greater than the held amount (nothing logged then). An Amount event when true.
    static bool MinusAmount(std::string_view id, std::int64_t value);
    static bool MinusAmount(std::string_view id, const Decimal& value);
    static bool MinusAmount(std::string_view id, const BigInteger& value);
    // Singleton only; not held: a node holding the amount is made. An Amount event.
    static void SetAmount(std::string_view id, std::int64_t amount);
    static void SetAmount(std::string_view id, const Decimal& amount);
    static void SetAmount(std::string_view id, const BigInteger& amount);
    // Deletes the node (a Remove event with its id); nothing when there is none.
    static void Remove(std::string_view nftId);
    // Writes the handler's fields (and with alsoOverrideAmount the amount, in the data's type) into the
    // data's node; a SaveChanges event. No node: logs "Cannot save changes because game item not exist in
    // Inventory: <nftId>" and gives false.
    static bool SaveChanges(GameItemData& data, bool alsoOverrideAmount);

    // A new instance built by the handler of the node's "id", its nftId the node's key, its amount read
    // from "amount" in its own type.
    static DataPtr GameItemNode_To_GameItemData(Nimbo::SaveGameSystem::SGNode& node);
    static DataPtr GetDataByNftId(std::string_view nftId);
    // Singleton items only; none for a plain kind or an item not held.
    static DataPtr GetDataById(std::string_view id);
    // The same as the handler's data class T; a data of another class raises GameItemException.
    template <class T>
    static std::shared_ptr<T> GetDataByNftId(std::string_view nftId) {
        return As<T>(GetDataByNftId(nftId));
    }
    template <class T>
    static std::shared_ptr<T> GetDataById(std::string_view id) {
        return As<T>(GetDataById(id));
    }
    // Every instance whose row has that type, in child order.
    static std::vector<DataPtr> GetListDataByType(GameItemType type);

    // Singleton: held with an amount above 0. Plain: some node of the id has an amount above 0.
    static bool HasInInventory(std::string_view id);
    static bool HasGameItemWithTypeInInventory(GameItemType type);
    // Singleton: held, whatever the amount (0 included). Plain: some node has the id.
    static bool ContainsId(std::string_view id);
    // Singleton: its amount, 0 when not held. Plain: the sum over its nodes (Long sums are checked).
    static std::int64_t GetAmount(std::string_view id) { return GetAmountLong(id); }
    static std::int64_t GetAmountLong(std::string_view id);
    static Decimal GetAmountDecimal(std::string_view id);
    static BigInteger GetAmountBigInt(std::string_view id);

    static void EmitOnGameItemChanged(std::string_view id, std::string_view nftId,
                                      GameItemChangedType changedType);

private:
    template <class T>
    static std::shared_ptr<T> As(const DataPtr& data) {
        if (!data) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(data);
        if (!typed)
            throw GameItemException("The game item data of '" + data->id + "' is not of the asked class");
        return typed;
    }
};

}  // namespace GameItemSystem
