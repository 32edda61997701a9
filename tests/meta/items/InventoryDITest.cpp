// The inventory: singleton and plain items, plus/minus/set with their refusals and events, queries, saved
// inventories (duplicates, unknown ids, a restart), handler fields and unpacking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/SaveGame/SGNode.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/items/GameItemDataHandler.h"
#include "meta/items/GameItemIdDefine.h"
#include "meta/items/InventoryDI.h"
#include "runtime/Exceptions.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {
namespace {

using GameItemSystem::GameItemChangedType;
using GameItemSystem::GameItemData;
using GameItemSystem::GameItemException;
using GameItemSystem::InventoryDI;
using GameItemSystem::OnGameItemChangedData;
using runtime::BigInteger;
using runtime::Decimal;
using NodePtr = InventoryDI::NodePtr;

// Drives the inventory through its static calls and checks three things side by side: the amounts
// it returns, the node keys it stores, and the change events it sends. The fixture subscribes in
// SetUp and gathers events in order, so a test can show that a refused call sent nothing. Saved
// states are made either by ordinary calls or by writing nodes directly, and a restart then makes
// the inventory read them again. A small handler class with one extra field shows how
// item-specific data passes between a data object and its node.
constexpr const char* kTrophy = "trophy";

// A handler class with a field of its own: the cup's colour, stored in the node and read back.
class CupData : public GameItemData {
public:
    using GameItemData::GameItemData;
    std::string colour = "grey";
};

// Pairs CupData with its node. The two conversions cast the data without a check, which holds only
// because CreateGameItemDataInstance makes a CupData for items using this handler; a plain
// GameItemData passed here would be undefined behaviour. Both directions must use the same
// "colour" key, or a stored colour would not be found again.
class CupHandler : public GameItemSystem::GameItemDataHandler {
public:
    DataPtr CreateGameItemDataInstance() override {
        return std::make_shared<CupData>(amountTypeToHandle, idToHandle);
    }
    void GameItemData_To_GameItemNode(GameItemData& data, SGNode& node) override {
        (*node["colour"]).SetString(static_cast<CupData&>(data).colour);
    }
    void GameItemNode_To_GameItemData(SGNode& node, GameItemData& data) override {
        static_cast<CupData&>(data).colour = node["colour"]->GetString();
    }
};

class InventoryTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Listen();
    }
    // The subscription's callback captures this fixture, so it is disposed before the base
    // teardown and before the events vector goes away.
    void TearDown() override {
        if (subscription_) subscription_->Dispose();
        MetaTest::TearDown();
    }
    // Can be called again after a restart. The old subscription is disposed first, so that one
    // change is not recorded twice.
    void Listen() {
        if (subscription_) subscription_->Dispose();
        subscription_ = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            InventoryDI::OnGameItemChanged(),
            [this](const OnGameItemChangedData& e) { events.push_back(e); });
    }

    static NodePtr Inventory() { return InventoryDI::InventoryNode(); }
    // Keys come in the order the inventory enumerates its nodes. Tests compare whole lists and
    // take element 0, so they depend on that order.
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const NodePtr& node : Inventory()->GetEnumerator()) keys.push_back(node->Key());
        return keys;
    }
    // Writes an instance node directly, as an older save would hold it.
    static void WriteNode(const std::string& key, const std::string& id, std::int64_t amount) {
        // Indexing with a new key is what brings the node into being. This bypasses the
        // InventoryDI calls, so the tests that use it restart before they query.
        const NodePtr node = (*Inventory())[key];
        (*node)["id"]->SetString(id);
        (*node)["amount"]->SetLong(amount);
    }

    // Collects everything since SetUp; tests clear it where only later changes matter.
    std::vector<OnGameItemChangedData> events;

private:
    Nimbo::RxSystem::DisposablePtr subscription_;
};

// Compares item id, node key and kind of change, but not the amount, which the tests read from the
// inventory instead.
MATCHER_P3(Event, id, nftId, type, "") {
    return arg.id == id && arg.nftId == nftId && arg.changedType == type;
}

TEST_F(InventoryTest, ASingletonAddedTwiceGrowsOneNode) {
    const auto first = InventoryDI::Add(kTrophy, std::int64_t{5});
    const auto second = InventoryDI::Add(kTrophy, std::int64_t{5});
    // The returned data carries no node key, even though a node was written. The key is found
    // through the inventory itself.
    EXPECT_FALSE(first->nftId.has_value());
    EXPECT_FALSE(second->nftId.has_value());
    ASSERT_EQ(Keys().size(), 1u);
    const std::string key = Keys()[0];
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 10);
    // Only the call that creates the node is reported as Add; the second one, raising 5 to 10, is
    // reported as Amount.
    EXPECT_THAT(events, testing::ElementsAre(Event(kTrophy, key, GameItemChangedType::Add),
                                             Event(kTrophy, key, GameItemChangedType::Amount)));
    const auto held = InventoryDI::GetDataById(kTrophy);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->nftId, key);
    EXPECT_EQ(held->Amount(), 10);
    // The held data carries its amount of 10, so adding it doubles the node to 20 instead of
    // leaving it unchanged.
    EXPECT_EQ(InventoryDI::Add(*held), key) << "adding held data adds to the same node";
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 20);
}

TEST_F(InventoryTest, APlainItemGetsANodePerAdd) {
    (void)InventoryDI::Add(kCard, std::int64_t{2});
    (void)InventoryDI::Add(kCard, std::int64_t{3});
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(InventoryDI::GetAmount(kCard), 5);
    // Lookup by item id gives null for a plain item even while two nodes hold it, since no single
    // node stands for the id. Such nodes are reached by key, while GetAmount sums them: 2 + 3 = 5.
    EXPECT_EQ(InventoryDI::GetDataById(kCard), nullptr);
    EXPECT_EQ(InventoryDI::GetDataByNftId("1")->Amount(), 3);
    EXPECT_TRUE(InventoryDI::ContainsId(kCard));
    EXPECT_TRUE(InventoryDI::HasInInventory(kCard));
    EXPECT_THAT(events, testing::ElementsAre(Event(kCard, "0", GameItemChangedType::Add),
                                             Event(kCard, "1", GameItemChangedType::Add)));

    // Plus, minus and set work on singletons only.
    InventoryDI::PlusAmount(kCard, std::int64_t{1});
    EXPECT_FALSE(InventoryDI::MinusAmount(kCard, std::int64_t{1}));
    InventoryDI::SetAmount(kCard, std::int64_t{1});
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Plus amount only work with singleton item"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Minus amount only work with singleton item"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Set amount only work with singleton item"));
    EXPECT_EQ(InventoryDI::GetAmount(kCard), 5);
    // The three refused calls only log; they neither throw nor add to the two events from the
    // adds.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(InventoryTest, PlusMakesTheNodeOfAnItemNotHeld) {
    InventoryDI::PlusAmount(kTrophy, std::int64_t{3});
    ASSERT_EQ(Keys().size(), 1u);
    // Plus creates the missing node but still reports Amount, not Add, so a listener cannot rely
    // on Add to learn of every new node.
    EXPECT_THAT(events, testing::ElementsAre(Event(kTrophy, Keys()[0], GameItemChangedType::Amount)));
    InventoryDI::PlusAmount(kGold, Decimal::Parse("1.25"));
    InventoryDI::PlusAmount(kGold, Decimal::Parse("1.25"));
    EXPECT_EQ(InventoryDI::GetAmountDecimal(kGold), Decimal::Parse("2.5"));
    // Reading a decimal amount as a whole number drops the fraction: 2.5 reads as 2, while the
    // stored value stays exact.
    EXPECT_EQ(InventoryDI::GetAmount(kGold), 2);
    InventoryDI::PlusAmount(kStar, BigInteger::Pow(BigInteger(2), 100));
    InventoryDI::PlusAmount(kStar, std::int64_t{1});
    EXPECT_EQ(InventoryDI::GetAmountBigInt(kStar), BigInteger::Pow(BigInteger(2), 100) + BigInteger(1));
    // 2^100 + 1 is held exactly, but it does not fit in 64 bits, so the long getter throws instead
    // of returning a wrapped value.
    EXPECT_THROW((void)InventoryDI::GetAmountLong(kStar), runtime::OverflowException);
    // A decimal added to a whole-number item loses its fraction first.
    InventoryDI::PlusAmount(kTrophy, Decimal::Parse("1.9"));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 4);
    EXPECT_EQ(Keys().size(), 3u);
}

TEST_F(InventoryTest, MinusRefusesWhatIsNotHeld) {
    EXPECT_TRUE(InventoryDI::MinusAmount("nope", std::int64_t{0})) << "0 is taken from anything";
    EXPECT_TRUE(InventoryDI::MinusAmount(kTrophy, Decimal()));
    EXPECT_FALSE(InventoryDI::MinusAmount(kTrophy, std::int64_t{1})) << "not held";
    InventoryDI::SetAmount(kTrophy, std::int64_t{5});
    events.clear();
    EXPECT_FALSE(InventoryDI::MinusAmount(kTrophy, std::int64_t{6}));
    // The fraction counts when taking away: 5.5 is more than the 5 held and is refused. Cutting it
    // to 5 first, as plus does with 1.9, would wrongly empty the item.
    EXPECT_FALSE(InventoryDI::MinusAmount(kTrophy, Decimal::Parse("5.5")));
    // 2^80 is beyond the 64-bit range of the held amount, yet the answer is a plain false and not
    // an overflow exception.
    EXPECT_FALSE(InventoryDI::MinusAmount(kTrophy, BigInteger::Pow(BigInteger(2), 80)));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 5);
    EXPECT_TRUE(events.empty());
    // Having too little is an ordinary answer, not an error, so none of the calls so far may have
    // logged one. Only the negative amount below does.
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 0u) << log.Dump();

    EXPECT_FALSE(InventoryDI::MinusAmount(kTrophy, std::int64_t{-1}));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot minus amount smaller zero"));
    EXPECT_TRUE(InventoryDI::MinusAmount(kTrophy, std::int64_t{5}));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 0);
    // Taking all 5 leaves the node in place with amount 0, which is why its key can still be read
    // here. The events were cleared after the set, so this is the single successful minus.
    EXPECT_THAT(events, testing::ElementsAre(Event(kTrophy, Keys()[0], GameItemChangedType::Amount)));
}

TEST_F(InventoryTest, SetZeroOnAnItemNotHeldMakesAnEmptyNode) {
    InventoryDI::SetAmount(kTrophy, std::int64_t{0});
    EXPECT_TRUE(InventoryDI::ContainsId(kTrophy));
    // Holding a node and having some of the item are separate questions: with amount 0, ContainsId
    // is true and HasInInventory is false.
    EXPECT_FALSE(InventoryDI::HasInInventory(kTrophy));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 0);
    InventoryDI::SetAmount(kTrophy, std::int64_t{7});
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 7);
    EXPECT_EQ(Keys().size(), 1u);
    // One event for setting 0 and one for setting 7. The refused negative calls below must leave
    // this count at 2.
    EXPECT_EQ(events.size(), 2u);

    InventoryDI::SetAmount(kTrophy, std::int64_t{-7});
    InventoryDI::PlusAmount(kTrophy, std::int64_t{-7});
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot set amount smaller zero"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot plus amount smaller zero"));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 7);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(InventoryTest, RefusedAddsWriteNothing) {
    GameItemData empty(kTrophy);
    empty.SetAmount(std::int64_t{0});
    EXPECT_EQ(InventoryDI::Add(empty), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot add game item data with amount == 0"));

    auto one = std::make_shared<GameItemData>(kTrophy);
    auto zero = std::make_shared<GameItemData>(kCard);
    zero->SetAmount(std::int64_t{0});
    auto card = std::make_shared<GameItemData>(kCard);
    // The result has one entry per input in the same order. The refused middle item gives an empty
    // entry and uses up no key, so the card after it gets "1".
    const auto keys = InventoryDI::AddList({one, zero, card});
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "0");
    EXPECT_EQ(keys[1], std::nullopt);
    EXPECT_EQ(keys[2], "1");

    // An id without a row: logged, raised, nothing written.
    EXPECT_THROW((void)InventoryDI::Add(*std::make_shared<GameItemData>(AmountType::Long, "nope")),
                 GameItemException);
    EXPECT_THROW(InventoryDI::PlusAmount("nope", std::int64_t{1}), GameItemException);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot find row with id: nope"));
    // Only the trophy and the card from the list are stored; the calls with the unknown id threw
    // without leaving a node behind.
    EXPECT_EQ(Keys().size(), 2u);

    // An overflow leaves the amount as it was and sends nothing.
    InventoryDI::SetAmount(kTrophy, std::numeric_limits<std::int64_t>::max());
    events.clear();
    EXPECT_THROW(InventoryDI::PlusAmount(kTrophy, std::int64_t{1}), runtime::OverflowException);
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(events.empty());
    // A value that does not fit the row's type makes no node.
    EXPECT_THROW(InventoryDI::SetAmount(kTrophy, BigInteger::Pow(BigInteger(2), 70)),
                 runtime::OverflowException);
    // Gold is not held yet, so a plus would have to create its node. The amount must be converted
    // before that happens, or the failed call would leave an empty node.
    EXPECT_THROW(InventoryDI::PlusAmount(kGold, BigInteger::Pow(BigInteger(2), 100)),
                 runtime::OverflowException);
    EXPECT_FALSE(InventoryDI::ContainsId(kGold));
    EXPECT_EQ(Keys().size(), 2u);
}

TEST_F(InventoryTest, PlusByAmountObjectDispatchesOnTheType) {
    // The amount object holds the value and the separate type argument selects the overload: 2 as
    // a long and 3 as a decimal give 5.
    InventoryDI::PlusAmount(kTrophy, GameItemSystem::AmountObject::FromLong(2), AmountType::Long);
    InventoryDI::PlusAmount(kTrophy, GameItemSystem::AmountObject::FromDecimal(Decimal(3)),
                            AmountType::Decimal);
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 5);
    EXPECT_THROW(
        InventoryDI::PlusAmount(kTrophy, GameItemSystem::AmountObject::FromLong(2), AmountType::Undefined),
        GameItemException);
    // A value outside the enum is only logged, whereas Undefined above throws. In both cases the
    // amount stays 5.
    InventoryDI::PlusAmount(kTrophy, GameItemSystem::AmountObject::FromLong(2), static_cast<AmountType>(9));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Not code for amount type: 9"));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 5);
}

TEST_F(InventoryTest, RemoveDropsTheSingletonsNode) {
    InventoryDI::SetAmount(kTrophy, std::int64_t{4});
    const std::string key = Keys()[0];
    // Remove takes the node's key, not the item id.
    InventoryDI::Remove(key);
    EXPECT_FALSE(InventoryDI::ContainsId(kTrophy));
    EXPECT_TRUE(Keys().empty());
    // A key that is not held is ignored: the event list below has no entry for it.
    InventoryDI::Remove("42");
    (void)InventoryDI::Add(kTrophy, std::int64_t{1});
    ASSERT_EQ(Keys().size(), 1u);
    EXPECT_NE(Keys()[0], key) << "a fresh node under a new key";
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 1);
    // The removed node and its successor have different keys, so the Add event must carry the new
    // key while the first two carry the old one.
    EXPECT_THAT(events, testing::ElementsAre(Event(kTrophy, key, GameItemChangedType::Amount),
                                             Event(kTrophy, key, GameItemChangedType::Remove),
                                             Event(kTrophy, Keys()[0], GameItemChangedType::Add)));
}

TEST_F(InventoryTest, SaveChangesWritesBackAnInstance) {
    InventoryDI::SetAmount(kTrophy, std::int64_t{4});
    const auto data = InventoryDI::GetDataById(kTrophy);
    // The data is a separate copy of what the node holds: changing it to 42 has no effect on the
    // inventory until it is saved.
    data->SetAmount(std::int64_t{42});
    // The second argument decides whether the amount is written too. With false the call still
    // succeeds, but the node keeps its 4; with true it takes the 42.
    ASSERT_TRUE(InventoryDI::SaveChanges(*data, false));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 4);
    ASSERT_TRUE(InventoryDI::SaveChanges(*data, true));
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 42);
    EXPECT_EQ(events.back().changedType, GameItemChangedType::SaveChanges);

    GameItemData stranger(kTrophy);
    // Saving finds its node by nftId, so a key that is not held is refused and logged even though
    // the item itself is in the inventory.
    stranger.nftId = "77";
    EXPECT_FALSE(InventoryDI::SaveChanges(stranger, true));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "Cannot save changes because game item not exist in Inventory: 77"));
}

TEST_F(InventoryTest, QueriesByType) {
    EXPECT_FALSE(InventoryDI::HasGameItemWithTypeInInventory(GameItemType::Money));
    InventoryDI::SetAmount(GameItemSystem::GameItemIdDefine::coin, std::int64_t{0});
    InventoryDI::SetAmount(kTrophy, std::int64_t{3});
    EXPECT_FALSE(InventoryDI::HasGameItemWithTypeInInventory(GameItemType::Money)) << "held with 0";
    InventoryDI::SetAmount(GameItemSystem::GameItemIdDefine::gem, std::int64_t{2});
    EXPECT_TRUE(InventoryDI::HasGameItemWithTypeInInventory(GameItemType::Money));
    const auto money = InventoryDI::GetListDataByType(GameItemType::Money);
    // The list includes the coin held with 0, which the yes-or-no query above does not count. A
    // caller that wants only usable items has to check the amounts.
    ASSERT_EQ(money.size(), 2u);
    EXPECT_EQ(money[0]->id, "coin");
    EXPECT_EQ(money[1]->id, "gem");
    EXPECT_EQ(money[1]->Amount(), 2);
    EXPECT_TRUE(InventoryDI::GetListDataByType(GameItemType::Energy).empty());
}

TEST_F(InventoryTest, ASavedInventoryIsReadBackAfterARestart) {
    (void)InventoryDI::Add(kTrophy, std::int64_t{5});
    (void)InventoryDI::Add(kCard, std::int64_t{2});
    InventoryDI::PlusAmount(kGold, Decimal::Parse("1.50"));
    const std::vector<std::string> keys = Keys();
    Restart();
    Listen();
    EXPECT_EQ(Keys(), keys);
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 5);
    EXPECT_EQ(InventoryDI::GetAmount(kCard), 2);
    // Compared as text, because 1.50 and 1.5 are equal as numbers; the trailing zero must survive
    // the save as well.
    EXPECT_EQ(InventoryDI::GetAmountDecimal(kGold).ToString(), "1.50");
    InventoryDI::PlusAmount(kTrophy, std::int64_t{1});
    EXPECT_EQ(Keys(), keys) << "the rebuilt lookup finds the saved node";
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 6);
}

TEST_F(InventoryTest, ASavedInventoryWithTwoNodesOfOneSingletonUsesTheFirst) {
    WriteNode("3", kTrophy, 7);
    WriteNode("8", kTrophy, 9);
    Restart();
    // The first node in enumeration order wins: the answer is 7, not the 9 of the second node nor
    // the sum 16.
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 7);
    EXPECT_EQ(InventoryDI::GetDataById(kTrophy)->nftId, "3");
    // The error must appear exactly once, although two queries have been made since the restart.
    EXPECT_EQ(
        log.Count(engine::LogKind::Error,
                  "There exist 2 singleton items in inventory, please check again or remove 1 item again"),
        1u);
}

TEST_F(InventoryTest, ANodeOfAnUnknownItemIsSkippedByEveryWalk) {
    WriteNode("0", "retired_item", 3);
    WriteNode("1", kTrophy, 2);
    Restart();
    EXPECT_EQ(InventoryDI::GetAmount(kTrophy), 2);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot find row with id: retired_item"));
    EXPECT_EQ(InventoryDI::GetListDataByType(GameItemType::Normal).size(), 1u);
    EXPECT_TRUE(InventoryDI::HasGameItemWithTypeInInventory(GameItemType::Normal));
    // The unknown node was skipped, not deleted, so it still has its key. Removing it works by key
    // alone and needs no row in the item table.
    InventoryDI::Remove("0");
    EXPECT_EQ(Keys(), std::vector<std::string>{"1"});
}

TEST_F(InventoryTest, HandlerFieldsTravelWithTheNode) {
    GameItemSystem::GameItemDataHandlerRegistry::Register("Tests.CupHandler",
                                                          [] { return std::make_shared<CupHandler>(); });
    GameItemRow cup = Row("cup", AmountType::Long, false);
    // The row names its handler by string, so this must match the registered name exactly for the
    // cup to get a CupHandler.
    cup.dataHandlerClass = "Tests.CupHandler";
    GameItemTable::RowList rows = GameItemTable::Rows();
    rows.push_back(std::make_shared<GameItemRow>(cup));
    // The extended list is a copy, so it has to be set back and the table updated before a "cup"
    // can be created from it.
    GameItemTable::SetListRow(rows);
    GameItemTable::UpdateAfterListRowChange();

    // The unchecked cast relies on the table using CupHandler for this row, which makes the
    // instance a CupData.
    auto gold = std::static_pointer_cast<CupData>(GameItemTable::CreateDataInstance("cup"));
    gold->colour = "gold";
    const std::string key = InventoryDI::Add(*gold).value();
    const auto read = InventoryDI::GetDataByNftId<CupData>(key);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->colour, "gold");
    read->colour = "silver";
    // False leaves out only the amount. The handler's fields are written either way, so the colour
    // changes to silver.
    ASSERT_TRUE(InventoryDI::SaveChanges(*read, false));
    EXPECT_EQ(InventoryDI::GetDataByNftId<CupData>(key)->colour, "silver");
    EXPECT_EQ(InventoryDI::GetDataByNftId<GameItemData>(key)->id, "cup");
    (void)InventoryDI::Add(kTrophy);
    // The trophy's data is not a CupData, and asking for it as one throws instead of returning
    // null.
    EXPECT_THROW((void)InventoryDI::GetDataById<CupData>(kTrophy), GameItemException);
}

TEST_F(InventoryTest, UnpackingAddsTheParts) {
    auto coin = GameItemTable::CreateDataInstance(GameItemSystem::GameItemIdDefine::coin);
    // A coin has no parts, so the very same data object comes back as the only result, and it is
    // added with its default amount of 1.
    EXPECT_EQ(InventoryDI::AddUnpack(coin), std::vector<InventoryDI::DataPtr>{coin});
    EXPECT_EQ(InventoryDI::GetAmount(GameItemSystem::GameItemIdDefine::coin), 1);
    auto pack = GameItemTable::CreateDataInstance(kPack);
    const auto parts = InventoryDI::AddUnpackComplete(pack);
    // A pack that cannot be unpacked completely is kept whole: it is returned and added as one
    // item, with an error in the log.
    EXPECT_EQ(parts, std::vector<InventoryDI::DataPtr>{pack});
    EXPECT_EQ(InventoryDI::GetAmount(kPack), 1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot unpack completely GameItem 'pack'"));
}

}  // namespace
}  // namespace meta::test
