/*
 * Keeps the player's items as child nodes of the save's inventory node and tells listeners when an
 * item changes. Writes by item id first check the amount and the table row, then reach the
 * singleton's node through a two-way lookup between item id and node key, creating the node when
 * none is held. Items that are not singletons have one node per instance, so questions about them
 * walk the whole inventory. The public overloads for the three number kinds forward to shared
 * templates, which pick the matching conversion by overload. Node and lookup are updated before
 * the change event goes out, so a listener already sees the new state.
 */
#include "meta/items/InventoryDI.h"

#include <exception>
#include <utility>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/common/RunScope.h"
#include "framework/rx/Subject.h"
#include "meta/items/AmountHandlerPro.h"
#include "meta/items/ErrorMessageUtility.h"
#include "meta/items/GameItemDataHandler.h"
#include "meta/items/GameItemTable.h"
#include "runtime/Exceptions.h"

namespace GameItemSystem {

namespace {

using Nimbo::SaveGameSystem::SaveGame;
using Nimbo::SaveGameSystem::SGNode;
using runtime::BigInteger;
using runtime::Decimal;
using H = AmountHandlerPro;
using NodePtr = InventoryDI::NodePtr;

// The subject is built on the first call and then shared by the emitter and by those who
// subscribe, so both ends reach the same object whichever comes first.
const std::shared_ptr<Nimbo::RxSystem::Subject<OnGameItemChangedData>>& Changed() {
    static const auto subject = std::make_shared<Nimbo::RxSystem::Subject<OnGameItemChangedData>>();
    return subject;
}

struct RunState {
    DictSingletonLookUp lookup;
};
Nimbo::PerRun<RunState> gRun;

// ---- the three representations, for the templates below ----

bool IsNegative(std::int64_t value) {
    return value < 0;
}
bool IsNegative(const Decimal& value) {
    return value.Sign() < 0;
}
bool IsNegative(const BigInteger& value) {
    return value.Sign() < 0;
}
bool IsZero(std::int64_t value) {
    return value == 0;
}
bool IsZero(const Decimal& value) {
    return value.IsZero();
}
bool IsZero(const BigInteger& value) {
    return value.IsZero();
}

// The V of the templates below is the caller's number kind, while `type` is the representation of
// the item's row. These overloads let one template body serve the three kinds; a new kind needs an
// overload in each of these groups.
void WriteAmount(std::int64_t value, SGNode& node, AmountType type) {
    H::Set_AmountLong_To_AmountNode(value, node, type);
}
void WriteAmount(const Decimal& value, SGNode& node, AmountType type) {
    H::Set_AmountDecimal_To_AmountNode(value, node, type);
}
void WriteAmount(const BigInteger& value, SGNode& node, AmountType type) {
    H::Set_AmountBigInt_To_AmountNode(value, node, type);
}
void NodePlus(SGNode& node, AmountType type, std::int64_t value) {
    H::AmountNode_Plus_AmountLong(node, type, value);
}
void NodePlus(SGNode& node, AmountType type, const Decimal& value) {
    H::AmountNode_Plus_AmountDecimal(node, type, value);
}
void NodePlus(SGNode& node, AmountType type, const BigInteger& value) {
    H::AmountNode_Plus_AmountBigInt(node, type, value);
}
void NodeMinus(SGNode& node, AmountType type, std::int64_t value) {
    H::AmountNode_Minus_AmountLong(node, type, value);
}
void NodeMinus(SGNode& node, AmountType type, const Decimal& value) {
    H::AmountNode_Minus_AmountDecimal(node, type, value);
}
void NodeMinus(SGNode& node, AmountType type, const BigInteger& value) {
    H::AmountNode_Minus_AmountBigInt(node, type, value);
}
// Tests whether `value` is more than the node holds; equal amounts give false, which is what lets
// MinusImpl spend an item down to exactly zero.
bool Greater(std::int64_t value, const SGNode& node, AmountType type) {
    return H::AmountLong_Greater_AmountNode(value, node, type);
}
bool Greater(const Decimal& value, const SGNode& node, AmountType type) {
    return H::AmountDecimal_Greater_AmountNode(value, node, type);
}
bool Greater(const BigInteger& value, const SGNode& node, AmountType type) {
    return H::AmountBigInt_Greater_AmountNode(value, node, type);
}

// A function cannot be overloaded on its return type alone, so reading uses specializations where
// writing uses overloads. The primary template has no body: asking for a kind without a
// specialization fails to build.
template <class V>
V ReadAs(const SGNode& node);
template <>
std::int64_t ReadAs<std::int64_t>(const SGNode& node) {
    return H::Get_AmountLong_From_AmountNode(node);
}
template <>
Decimal ReadAs<Decimal>(const SGNode& node) {
    return H::Get_AmountDecimal_From_AmountNode(node);
}
template <>
BigInteger ReadAs<BigInteger>(const SGNode& node) {
    return H::Get_AmountBigInt_From_AmountNode(node);
}

std::int64_t Sum(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // Signed overflow is undefined behaviour in C++, so the addition is checked. Adding 1 to
    // 9223372036854775807 throws here instead of producing a wrong total.
    if (__builtin_add_overflow(a, b, &result))
        throw runtime::OverflowException("Arithmetic operation resulted in an overflow.");
    return result;
}
Decimal Sum(const Decimal& a, const Decimal& b) {
    return a + b;
}
BigInteger Sum(const BigInteger& a, const BigInteger& b) {
    return a + b;
}

// ---- nodes ----

// A child read without creating it; none when missing.
NodePtr Child(SGNode& node, std::string_view key) {
    NodePtr child;
    return node.TryGetChild(key, child) ? child : nullptr;
}

// The item id stored in an instance node; empty when missing or not a text.
std::string IdOf(SGNode& node) {
    const NodePtr id = Child(node, GameItemDataField::id);
    // The type is checked before GetString, so an id stored as a number or an object counts as no
    // id and its node matches no real item.
    if (!id || id->GetNodeType() != Nimbo::SaveGameSystem::NodeType::String) return {};
    return id->GetString();
}

// The row of an instance node's id; none (logged) when the table has no such row.
GameItemTable::RowRef RowOfNode(SGNode& node) {
    const std::string id = IdOf(node);
    // A node without a usable id is looked up with the empty text, so it takes the same logged
    // path as an id that has left the table.
    GameItemTable::RowRef row = GameItemTable::GetRowById(id);
    if (!row) engine::Log::Error(engine::Concat({"Cannot find row with id: ", id}));
    return row;
}

// Whether an amount held in the item's own representation is below zero.
bool IsNegative(const AmountObject& held) {
    // Switches on the type the object itself carries, so the accessor matches what is held. Any
    // other type counts as not negative.
    switch (held.Type()) {
        case AmountType::Long:
            return held.Long() < 0;
        case AmountType::Decimal:
            return held.Decimal() < runtime::Decimal{};
        case AmountType::BigInt:
            return held.BigInt() < runtime::BigInteger{};
        default:
            return false;
    }
}

// The amount of an instance node as a reader asks for it (`V`). One that cannot be read in the item's own
// representation (text, a number past its range) or is negative is logged with its key and removed, so
// that the instance holds nothing, as on a fresh install, and the value is never written back. A sound
// amount that does not fit `V` raises to the caller as before.
template <class V>
V CheckedAmount(SGNode& instance, SGNode& amount) {
    std::string problem;
    // The check needs the row's amount type. When the id has no row, `problem` stays empty and the
    // amount is read directly as V.
    if (const GameItemTable::RowRef row = GameItemTable::GetRowById(IdOf(instance))) {
        try {
            // The converted object is used for the sign test alone. It is read in the row's own
            // type, not in V, so that an amount too large for the caller's V is not mistaken for a
            // damaged one: a sound big amount asked for as a 64-bit integer must survive in the
            // save.
            if (IsNegative(H::Get_AmountObject_From_AmountNode(amount, row->amountType))) problem = "is negative";
        } catch (const std::exception& error) {
            problem = engine::Concat({"cannot be read (", error.what(), ")"});
        }
    }
    // Stands outside the try block on purpose: an error raised here concerns the requested V, and
    // must reach the caller without the stored amount being deleted.
    if (problem.empty()) return ReadAs<V>(amount);
    engine::Log::Error(engine::Concat({"Saved state: \"", InventoryDI::inventory_key, "/", instance.Key(),
                                       "/amount\" ", problem, "; the value of a fresh install (0) is used"}));
    // Removes the "amount" child and leaves the instance node with its id. The item is then still
    // contained in the inventory, with nothing to spend, and the next read finds no amount and
    // logs nothing more.
    amount.Delete();
    return V{};
}

bool AmountAboveZero(SGNode& node, AmountType type) {
    const NodePtr amount = Child(node, GameItemDataField::amount);
    // A missing amount counts as zero. The test runs in the row's own type, so a fraction such as
    // 0.5 of a decimal item need not pass through an integer first.
    return amount && H::AmountNode_Greater_Zero(*amount, type);
}

// The held node of a singleton id, or none. A lookup entry whose node is gone is dropped.
NodePtr HeldNode(std::string_view id, std::string& key) {
    // `key` is written on success alone; a caller must not use it when the result is null.
    DictSingletonLookUp& lookup = InventoryDI::dictSingletonLookUp();
    const std::optional<std::string> held = lookup.Get_NftId_By_Id(id);
    if (!held) return nullptr;
    NodePtr node;
    // The lookup can outlive a node that was deleted directly in the save. Dropping the entry here
    // makes the item count as not held, so the next write creates a fresh node instead of failing
    // on a dead key.
    if (!InventoryDI::InventoryNode()->TryGetChild(*held, node)) {
        lookup.RemoveByNftId(*held);
        return nullptr;
    }
    key = *held;
    return node;
}

// A new instance node of `id` under the next automatic key, filled by `fill`; on failure the node is
// deleted again, so the inventory stays as it was.
template <class Fill>
NodePtr NewInstanceNode(std::string_view id, Fill&& fill) {
    const NodePtr inventory = InventoryDI::InventoryNode();
    NodePtr node = inventory->AddChild();
    // The child is already part of the inventory when it gets its id and amount, so a conversion
    // or handler that throws would leave a half-filled item in the save. The catch deletes it and
    // rethrows the same exception.
    try {
        (*node)[GameItemDataField::id]->SetString(id);
        fill(*node);
    } catch (...) {
        inventory->DeleteChild(node->Key());
        throw;
    }
    return node;
}

// The singleton node holding `amount`: the held one, or a new one mapped in the lookup. `change` updates a
// held node's "amount".
template <class V, class Change>
std::string WriteSingleton(std::string_view id, const V& amount, AmountType rowType, Change&& change) {
    std::string key;
    if (const NodePtr held = HeldNode(id, key)) {
        // A held node is changed in place and keeps its key, so keys that callers have stored stay
        // valid.
        change(*(*held)[GameItemDataField::amount]);
        return key;
    }
    // With nothing held, `change` is not called and `amount` is written as it is. That suits both
    // callers: adding 5 to nothing and setting to 5 both give 5.
    const NodePtr node =
        NewInstanceNode(id, [&](SGNode& n) { WriteAmount(amount, *n[GameItemDataField::amount], rowType); });
    // Mapped after the node is completely filled; if filling throws, the lookup never learns a key
    // that has just been deleted.
    InventoryDI::dictSingletonLookUp().Add(std::string(id), node->Key());
    return node->Key();
}

template <class V>
void PlusImpl(std::string_view id, const V& amount) {
    // Runs before the row lookup, so a negative amount is logged and ignored even for an unknown
    // id, whereas a valid amount with an unknown id raises from RequireRow. Zero passes: it
    // creates a node holding 0 when the item is not held yet, and the event is sent.
    if (IsNegative(amount)) {
        engine::Log::Error(ErrorMessageUtility::CannotPlusAmountSmallerZero());
        return;
    }
    const GameItemTable::RowRef row = GameItemTable::RequireRow(id, true);
    // An item that is not a singleton can have several nodes, so an id alone does not say which
    // amount to change.
    if (!row->isSingleton) {
        engine::Log::Error(ErrorMessageUtility::PlusAmountOnlyWorkWithSingletonItem());
        return;
    }
    const AmountType type = row->amountType;
    const std::string key =
        WriteSingleton(id, amount, type, [&](SGNode& amountNode) { NodePlus(amountNode, type, amount); });
    InventoryDI::EmitOnGameItemChanged(id, key, GameItemChangedType::Amount);
}

// Spends all of `value` or nothing. The result tells the caller whether the price was paid, so it
// must be checked before anything is granted in return.
template <class V>
bool MinusImpl(std::string_view id, const V& value) {
    if (IsNegative(value)) {
        engine::Log::Error(ErrorMessageUtility::CannotMinusAmountSmallerZero());
        return false;
    }
    // Spending nothing succeeds at once: no row is required, the item need not be held, and no
    // event is sent.
    if (IsZero(value)) return true;
    const GameItemTable::RowRef row = GameItemTable::RequireRow(id, true);
    if (!row->isSingleton) {
        engine::Log::Error(ErrorMessageUtility::MinusAmountOnlyWorkWithSingletonItem());
        return false;
    }
    std::string key;
    const NodePtr held = HeldNode(id, key);
    if (!held) return false;
    const NodePtr amountNode = (*held)[GameItemDataField::amount];
    // The comparison comes before the subtraction so that an amount cannot go below zero. With 5
    // held, spending 7 returns false and leaves 5; spending 5 leaves a node holding 0, which stays
    // in the inventory and in the lookup.
    if (Greater(value, *amountNode, row->amountType)) return false;
    NodeMinus(*amountNode, row->amountType, value);
    InventoryDI::EmitOnGameItemChanged(id, key, GameItemChangedType::Amount);
    return true;
}

// Setting 0 does not remove the item: the node stays, or is created, with amount 0.
// InventoryDI::Remove is what deletes one.
template <class V>
void SetImpl(std::string_view id, const V& amount) {
    if (IsNegative(amount)) {
        engine::Log::Error(ErrorMessageUtility::CannotSetAmountSmallerZero());
        return;
    }
    const GameItemTable::RowRef row = GameItemTable::RequireRow(id, true);
    if (!row->isSingleton) {
        engine::Log::Error(ErrorMessageUtility::SetAmountOnlyWorkWithSingletonItem());
        return;
    }
    const AmountType type = row->amountType;
    const std::string key =
        WriteSingleton(id, amount, type, [&](SGNode& amountNode) { WriteAmount(amount, amountNode, type); });
    InventoryDI::EmitOnGameItemChanged(id, key, GameItemChangedType::Amount);
}

template <class V>
V AmountOf(std::string_view id) {
    // IsSingleton raises for an id without a row, so an unknown item is an error here and not an
    // amount of 0.
    if (GameItemTable::IsSingleton(id)) {
        std::string key;
        const NodePtr held = HeldNode(id, key);
        if (!held) return V{};
        const NodePtr amount = Child(*held, GameItemDataField::amount);
        return amount ? CheckedAmount<V>(*held, *amount) : V{};
    }
    // Instances are added up in V: two nodes holding 3 and 4 give 7. Each amount is checked on its
    // own, so a damaged one counts as 0 without spoiling the others.
    V total{};
    for (const NodePtr& node : InventoryDI::InventoryNode()->GetEnumerator()) {
        if (IdOf(*node) != id) continue;
        if (const NodePtr amount = Child(*node, GameItemDataField::amount))
            total = Sum(total, CheckedAmount<V>(*node, *amount));
    }
    return total;
}

template <class V>
InventoryDI::DataPtr AddWithAmount(std::string_view id, const V& amount) {
    (void)GameItemTable::RequireRow(id, true);
    // The new instance starts with amount 1 of the row's type, and SetAmount replaces it with the
    // requested amount converted to that type.
    auto data = std::make_shared<GameItemData>(std::string(id));
    data->SetAmount(amount);
    (void)InventoryDI::Add(*data);
    // The instance is returned even when Add refused it, as it does for amount 0, and its nftId is
    // not filled in. To edit the stored item, read it back through GetDataById or GetDataByNftId.
    return data;
}

// `data` must not be null. The result lists what was handed to Add: the item itself when its row
// is not a pack, otherwise the parts its handler made. The pack gets no node of its own unless the
// handler returns it among the parts.
std::vector<InventoryDI::DataPtr> AddParts(const InventoryDI::DataPtr& data, bool complete) {
    const GameItemTable::RowRef row = GameItemTable::RequireRow(data->id, true);
    if (!row->isNested) {
        (void)InventoryDI::Add(*data);
        return {data};
    }
    GameItemDataHandler& handler = row->DataHandler();
    std::vector<InventoryDI::DataPtr> parts = complete ? handler.UnpackComplete(data) : handler.Unpack(data);
    for (const InventoryDI::DataPtr& part : parts) (void)InventoryDI::Add(*part);
    return parts;
}

}  // namespace

// ---- the lookup ----

void DictSingletonLookUp::InitIfNot() {
    const std::shared_ptr<Nimbo::SaveGameSystem::Database> database = SaveGame::Default();
    // The lookup belongs to one database. When SaveGame::Default() gives another one, the stored
    // keys mean nothing there and everything is rebuilt. An expired builtFor_ locks to null, so it
    // does not match a live database either.
    if (initialized && builtFor_.lock() == database) return;
    dict_Id_NftId.clear();
    dict_NftId_Id.clear();
    builtFor_ = database;
    // Set first: the walk below reads rows only, never this lookup, but a throwing walk must not repeat
    // on every later call.
    initialized = true;
    for (const NodePtr& node : InventoryDI::InventoryNode()->GetEnumerator()) {
        const GameItemTable::RowRef row = RowOfNode(*node);
        // Items that are not singletons stay out, since one id may stand for many keys; ContainsId
        // and ContainsNftId therefore answer for singletons alone.
        if (!row || !row->isSingleton) continue;
        // The first node in walking order wins. A second one stays in the save, but reads and
        // writes by id do not reach it.
        if (dict_Id_NftId.contains(row->id)) {
            engine::Log::Error(
                "There exist 2 singleton items in inventory, please check again or remove 1 item again");
            continue;
        }
        dict_Id_NftId[row->id] = node->Key();
        dict_NftId_Id[node->Key()] = row->id;
    }
}

// Forces a rebuild even for the same database, for use after inventory nodes were changed without
// going through this lookup.
void DictSingletonLookUp::Init() {
    initialized = false;
    InitIfNot();
}

void DictSingletonLookUp::Add(const std::string& id, const std::string& nftId) {
    InitIfNot();
    // Both maps must stay exact inverses, so the old partners of the id and of the key are dropped
    // first. With coin mapped to A, adding coin with B erases the reverse entry of A; if B
    // belonged to gem, gem's entry goes too. Skipping this would leave a key that still answers
    // with an item it no longer holds.
    if (const auto old = dict_Id_NftId.find(id); old != dict_Id_NftId.end()) dict_NftId_Id.erase(old->second);
    if (const auto old = dict_NftId_Id.find(nftId); old != dict_NftId_Id.end())
        dict_Id_NftId.erase(old->second);
    dict_Id_NftId[id] = nftId;
    dict_NftId_Id[nftId] = id;
}

std::optional<std::string> DictSingletonLookUp::Get_NftId_By_Id(std::string_view id) {
    InitIfNot();
    const auto it = dict_Id_NftId.find(id);
    // Hands out a copy, so the result stays valid when the entry is later removed, as HeldNode
    // does with the key it has just looked up.
    return it == dict_Id_NftId.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> DictSingletonLookUp::Get_Id_By_NftId(std::string_view nftId) {
    InitIfNot();
    const auto it = dict_NftId_Id.find(nftId);
    return it == dict_NftId_Id.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void DictSingletonLookUp::RemoveByNftId(std::string_view nftId) {
    InitIfNot();
    const auto it = dict_NftId_Id.find(nftId);
    if (it == dict_NftId_Id.end()) return;
    // Must come before the erase of `it`, because it->second is the id and dies with that entry.
    dict_Id_NftId.erase(it->second);
    dict_NftId_Id.erase(it);
}

bool DictSingletonLookUp::ContainsId(std::string_view id) {
    InitIfNot();
    return dict_Id_NftId.contains(id);
}

bool DictSingletonLookUp::ContainsNftId(std::string_view nftId) {
    InitIfNot();
    return dict_NftId_Id.contains(nftId);
}

// ---- InventoryDI ----

Nimbo::RxSystem::Observable<OnGameItemChangedData>& InventoryDI::OnGameItemChanged() {
    return *Changed();
}

DictSingletonLookUp& InventoryDI::dictSingletonLookUp() {
    return gRun.Get().lookup;
}

// Resolved from the current database on each call. Fetch it again instead of keeping the pointer,
// or a change of database leaves the caller writing to the old one.
NodePtr InventoryDI::InventoryNode() {
    return (*SaveGame::Default())[inventory_key];
}

std::optional<std::string> InventoryDI::Add(GameItemData& data) {
    // The amount must be above zero; a negative one is refused with the same message. This runs
    // before the row is required, so nothing is touched and no event is sent.
    if (!H::AmountObject_Greater_Zero(data.amountObj, data.amountType)) {
        engine::Log::Error("Cannot add game item data with amount == 0");
        return std::nullopt;
    }
    const GameItemTable::RowRef row = GameItemTable::RequireRow(data.id, true);
    // A held singleton is merged into its node: with 10 held, adding 5 gives 15. Listeners then
    // get an Amount event, not Add, and the handler's own fields of `data` are not written.
    if (row->isSingleton && dictSingletonLookUp().ContainsId(data.id)) {
        PlusAmount(data.id, data.amountObj, data.amountType);
        // The key is read after the addition, because PlusAmount may have replaced a stale entry
        // with a newly created node.
        return dictSingletonLookUp().Get_NftId_By_Id(data.id);
    }
    GameItemDataHandler& handler = row->DataHandler();
    // The handler writes after the id and amount are in place, so it can rely on them. It runs
    // inside the fill step, so an exception from it removes the node again.
    const NodePtr node = NewInstanceNode(data.id, [&](SGNode& n) {
        H::Set_AmountObject_To_AmountNode(data.amountObj, data.amountType, *n[GameItemDataField::amount]);
        handler.GameItemData_To_GameItemNode(data, n);
    });
    if (row->isSingleton) dictSingletonLookUp().Add(data.id, node->Key());
    EmitOnGameItemChanged(data.id, node->Key(), GameItemChangedType::Add);
    return node->Key();
}

InventoryDI::DataPtr InventoryDI::Add(std::string_view id) {
    return AddWithAmount(id, std::int64_t{1});
}
InventoryDI::DataPtr InventoryDI::Add(std::string_view id, std::int64_t amount) {
    return AddWithAmount(id, amount);
}
InventoryDI::DataPtr InventoryDI::Add(std::string_view id, const Decimal& amount) {
    return AddWithAmount(id, amount);
}
InventoryDI::DataPtr InventoryDI::Add(std::string_view id, const BigInteger& amount) {
    return AddWithAmount(id, amount);
}

std::vector<std::optional<std::string>> InventoryDI::AddList(const std::vector<DataPtr>& list) {
    std::vector<std::optional<std::string>> keys;
    keys.reserve(list.size());
    // Results keep the positions of the input: a null entry or a refused item gives an empty key
    // at its index, and the remaining items are still added.
    for (const DataPtr& data : list) keys.push_back(data ? Add(*data) : std::nullopt);
    return keys;
}

// Opens one level, so a pack found inside the pack is added as a pack; AddUnpackComplete keeps
// unpacking the parts as well.
std::vector<InventoryDI::DataPtr> InventoryDI::AddUnpack(const DataPtr& data) {
    return AddParts(data, false);
}
std::vector<InventoryDI::DataPtr> InventoryDI::AddUnpackComplete(const DataPtr& data) {
    return AddParts(data, true);
}

// `amountType` selects the accessor and must name the representation `amountObj` really holds. The
// overload called then converts to the row's type if that differs.
void InventoryDI::PlusAmount(std::string_view id, const AmountObject& amountObj,
                             GameItemSystem::AmountType amountType) {
    switch (amountType) {
        case GameItemSystem::AmountType::Long:
            PlusAmount(id, amountObj.Long());
            return;
        case GameItemSystem::AmountType::Decimal:
            PlusAmount(id, amountObj.Decimal());
            return;
        case GameItemSystem::AmountType::BigInt:
            PlusAmount(id, amountObj.BigInt());
            return;
        case GameItemSystem::AmountType::Undefined:
            throw GameItemException(ErrorMessageUtility::AmountTypeIsUndefined());
    }
    // Reached by a value that none of the cases names; the inventory is left unchanged.
    engine::Log::Error(engine::Concat({"Not code for amount type: ", AmountTypeName(amountType)}));
}

void InventoryDI::PlusAmount(std::string_view id, std::int64_t amount) {
    PlusImpl(id, amount);
}
void InventoryDI::PlusAmount(std::string_view id, const Decimal& amount) {
    PlusImpl(id, amount);
}
void InventoryDI::PlusAmount(std::string_view id, const BigInteger& amount) {
    PlusImpl(id, amount);
}
bool InventoryDI::MinusAmount(std::string_view id, std::int64_t value) {
    return MinusImpl(id, value);
}
bool InventoryDI::MinusAmount(std::string_view id, const Decimal& value) {
    return MinusImpl(id, value);
}
bool InventoryDI::MinusAmount(std::string_view id, const BigInteger& value) {
    return MinusImpl(id, value);
}
void InventoryDI::SetAmount(std::string_view id, std::int64_t amount) {
    SetImpl(id, amount);
}
void InventoryDI::SetAmount(std::string_view id, const Decimal& amount) {
    SetImpl(id, amount);
}
void InventoryDI::SetAmount(std::string_view id, const BigInteger& amount) {
    SetImpl(id, amount);
}

void InventoryDI::Remove(std::string_view nftId) {
    const NodePtr inventory = InventoryNode();
    NodePtr node;
    // An empty or unknown key is ignored without a log or an event, so removing the same key twice
    // is harmless.
    if (nftId.empty() || !inventory->TryGetChild(nftId, node)) return;
    // The id is read and the key copied before the deletion. The event needs both, and the
    // caller's view could refer to text that goes away with the node.
    const std::string id = IdOf(*node);
    const std::string key(nftId);
    inventory->DeleteChild(key);
    // Does nothing for an item that is not a singleton, since its key was never mapped.
    dictSingletonLookUp().RemoveByNftId(key);
    EmitOnGameItemChanged(id, key, GameItemChangedType::Remove);
}

bool InventoryDI::SaveChanges(GameItemData& data, bool alsoOverrideAmount) {
    const std::string nftId = data.nftId.value_or("");
    NodePtr node;
    if (nftId.empty() || !InventoryNode()->TryGetChild(nftId, node)) {
        engine::Log::Error(
            engine::Concat({"Cannot save changes because game item not exist in Inventory: ", nftId}));
        return false;
    }
    // Fetched before anything is written, so an id without a row raises while the node is still
    // unchanged.
    GameItemDataHandler& handler = GameItemTable::GetDataHandler(data.id);
    // `data` is a snapshot and its amount may be outdated. If it was read at 10 and the inventory
    // has since grown to 15, saving without this flag keeps 15, while saving with it puts 10 back.
    if (alsoOverrideAmount)
        H::Set_AmountObject_To_AmountNode(data.amountObj, data.amountType,
                                          *(*node)[GameItemDataField::amount]);
    handler.GameItemData_To_GameItemNode(data, *node);
    EmitOnGameItemChanged(data.id, nftId, GameItemChangedType::SaveChanges);
    return true;
}

InventoryDI::DataPtr InventoryDI::GameItemNode_To_GameItemData(SGNode& node) {
    GameItemDataHandler& handler = GameItemTable::GetDataHandler(IdOf(node));
    // The handler makes the instance, so a handler class with its own data type gets that type
    // here, and GameItemNode_To_GameItemData below can fill its extra fields.
    DataPtr data = handler.CreateGameItemDataInstance();
    data->nftId = node.Key();
    if (const NodePtr amount = Child(node, GameItemDataField::amount)) {
        data->amountObj = H::Get_AmountObject_From_AmountNode(*amount, data->amountType);
    } else {
        // A new instance starts with amount 1, so a node without an amount has to be set to zero
        // explicitly or it would read as one item.
        H::Set_AmountValue_Zero_To_AmountObject(data->amountObj, data->amountType);
    }
    handler.GameItemNode_To_GameItemData(node, *data);
    return data;
}

InventoryDI::DataPtr InventoryDI::GetDataByNftId(std::string_view nftId) {
    NodePtr node;
    if (nftId.empty() || !InventoryNode()->TryGetChild(nftId, node)) return nullptr;
    return GameItemNode_To_GameItemData(*node);
}

InventoryDI::DataPtr InventoryDI::GetDataById(std::string_view id) {
    // Answers for singletons alone: any other id gives null even when instances exist, because a
    // single result could not stand for them all. Use GetListDataByType or the node key for those.
    const std::optional<std::string> key = dictSingletonLookUp().Get_NftId_By_Id(id);
    return key ? GetDataByNftId(*key) : nullptr;
}

std::vector<InventoryDI::DataPtr> InventoryDI::GetListDataByType(GameItemType type) {
    std::vector<DataPtr> out;
    for (const NodePtr& node : InventoryNode()->GetEnumerator()) {
        const GameItemTable::RowRef row = RowOfNode(*node);
        // Amount is not tested, so items held with 0 are listed too. Nodes whose id has no row are
        // logged by RowOfNode and skipped.
        if (row && row->type == type) out.push_back(GameItemNode_To_GameItemData(*node));
    }
    return out;
}

// Asks for an amount above zero, unlike ContainsId, which is satisfied by a node alone. An item
// spent down to 0 gives false here and true there.
bool InventoryDI::HasInInventory(std::string_view id) {
    const GameItemTable::RowRef row = GameItemTable::RequireRow(id, true);
    if (row->isSingleton) {
        std::string key;
        const NodePtr held = HeldNode(id, key);
        return held && AmountAboveZero(*held, row->amountType);
    }
    for (const NodePtr& node : InventoryNode()->GetEnumerator())
        if (IdOf(*node) == id && AmountAboveZero(*node, row->amountType)) return true;
    return false;
}

bool InventoryDI::HasGameItemWithTypeInInventory(GameItemType type) {
    for (const NodePtr& node : InventoryNode()->GetEnumerator()) {
        const GameItemTable::RowRef row = RowOfNode(*node);
        if (row && row->type == type && AmountAboveZero(*node, row->amountType)) return true;
    }
    return false;
}

bool InventoryDI::ContainsId(std::string_view id) {
    // For a singleton the lookup answers without a walk; other items need the inventory searched
    // for a first match.
    if (GameItemTable::IsSingleton(id)) return dictSingletonLookUp().ContainsId(id);
    for (const NodePtr& node : InventoryNode()->GetEnumerator())
        if (IdOf(*node) == id) return true;
    return false;
}

std::int64_t InventoryDI::GetAmountLong(std::string_view id) {
    return AmountOf<std::int64_t>(id);
}
Decimal InventoryDI::GetAmountDecimal(std::string_view id) {
    return AmountOf<Decimal>(id);
}
BigInteger InventoryDI::GetAmountBigInt(std::string_view id) {
    return AmountOf<BigInteger>(id);
}

void InventoryDI::EmitOnGameItemChanged(std::string_view id, std::string_view nftId,
                                        GameItemChangedType changedType) {
    // The views are copied into strings owned by the event, so a listener may keep the data after
    // the caller's text is gone.
    Changed()->Emit(OnGameItemChangedData{std::string(id), std::string(nftId), changedType});
}

}  // namespace GameItemSystem
