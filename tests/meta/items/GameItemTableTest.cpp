// The item table and item data: the shipped rows, instances and their amounts, icons, clones, item JSON,
// handler classes and unpacking.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/SaveGame/SGJsonParseException.h"
#include "engine/render/Sprites.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemDataHandler.h"
#include "meta/items/GameItemException.h"
#include "meta/items/GameItemIdDefine.h"
#include "meta/items/GameItemTable.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {
namespace {

using GameItemSystem::GameItemData;
using GameItemSystem::GameItemDataHandler;
using GameItemSystem::GameItemException;
using GameItemSystem::GameItemIdDefine;
using runtime::BigInteger;
using runtime::Decimal;

using GameItemTableTest = MetaTest;

TEST_F(GameItemTableTest, ShippedRowsAreWholeAndEveryHandlerClassResolves) {
    std::set<std::string> ids;
    // Walks the fixture's list of shipped ids, so a problem in the table shows here with its row's
    // id and not later, when the item is first used.
    for (const std::string& id : shippedIds) {
        SCOPED_TRACE(id);
        // insert reports false in `second` when the id is already in the set, which is how a
        // repeated row is noticed.
        EXPECT_TRUE(ids.insert(id).second) << "repeated id";
        EXPECT_NE(GameItemTable::GetAmountType(id), AmountType::Undefined);
        // Looking up the handler resolves the class named in the row and raises an error for an
        // unknown name, so asking for every handler once checks all the names.
        EXPECT_NO_THROW((void)GameItemTable::GetDataHandler(id));
        EXPECT_NE(GameItemTable::GetIcon(id), nullptr) << "no icon sprite";
    }
    for (const std::string_view id : {GameItemIdDefine::trophy, GameItemIdDefine::coin, GameItemIdDefine::gem,
                                      GameItemIdDefine::booster_helicopter}) {
        // The constants are string views while the set holds std::string keys, hence the
        // conversion before the lookup.
        EXPECT_TRUE(ids.contains(std::string(id))) << id;
    }
    EXPECT_EQ(GameItemTable::GetType(GameItemIdDefine::coin), GameItemType::Money);
    EXPECT_EQ(GameItemTable::GetType(GameItemIdDefine::gem), GameItemType::Money);
    EXPECT_EQ(GameItemTable::GetAmountType(GameItemIdDefine::trophy), AmountType::Long);
    EXPECT_TRUE(GameItemTable::IsSingleton(GameItemIdDefine::trophy));
}

TEST_F(GameItemTableTest, MissingRowsLogOrRaiseAsEachOperationSays) {
    // An icon lookup is the lenient case: it logs and returns null without raising.
    EXPECT_EQ(GameItemTable::GetIcon("nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot find row with id: nope"));
    // Cleared so that the counts below start from zero and leave out the error the icon lookup has
    // just logged.
    log.Clear();
    // Each of the six calls raises the same text. IsSingleton, IsNested and CreateDataInstance
    // also log an error, which gives the count of 3 checked after the loop.
    for (const auto& raise : std::vector<std::function<void()>>{
             [] { (void)GameItemTable::GetAmountType("nope"); },
             [] { (void)GameItemTable::GetType("nope"); },
             [] { (void)GameItemTable::IsSingleton("nope"); },
             [] { (void)GameItemTable::IsNested("nope"); },
             [] { (void)GameItemTable::CreateDataInstance("nope"); },
             [] { (void)GameItemData("nope"); },
         }) {
        try {
            raise();
            // Reached only if the call returned normally; without it, an operation that stopped
            // raising would pass unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const GameItemException& e) {
            EXPECT_STREQ(e.what(), "Cannot find GameItem row with id: nope");
        }
    }
    // The silent lookups (amount type, type, the constructor) log nothing.
    EXPECT_EQ(log.Count(engine::LogKind::Error, "Cannot find row with id: nope"), 3u);
    // Setting an icon on a missing row logs but does not raise, so the count goes from 3 to 4.
    GameItemTable::SetIcon("nope", engine::MakeSprite("x"));
    EXPECT_EQ(log.Count(engine::LogKind::Error, "Cannot find row with id: nope"), 4u);
}

TEST_F(GameItemTableTest, InstancesHoldOneOfTheirTypeAndConvertTheirAmount) {
    GameItemData gold(kGold);
    EXPECT_EQ(gold.GetAmountType(), AmountType::Decimal);
    EXPECT_EQ(gold.AmountObj(), GameItemSystem::AmountObject::FromDecimal(Decimal(1)));
    // A Decimal item stores 2.9 in full, and only the whole-number reads cut it to 2. The product
    // shows it: 2.9 x 3 = 8.7, rounded down to 8, where a stored 2 would have given 6.
    gold.SetAmount(Decimal::Parse("2.9"));
    EXPECT_EQ(gold.Amount(), 2);
    EXPECT_EQ(gold.AmountBigInt(), BigInteger(2));
    gold.MultiAmount(std::int64_t{3}, GameItemSystem::RoundType::Down);
    EXPECT_EQ(gold.AmountDecimal(), Decimal(8));

    GameItemData trophy(std::string(GameItemIdDefine::trophy));
    // A Long item loses the fraction when the amount is set: 7.9 is stored as 7. Then 7 / 2 = 3.5
    // goes up to 4, and 4 - 1.5 = 2.5 is truncated to 2.
    trophy.SetAmount(Decimal::Parse("7.9"));
    EXPECT_EQ(trophy.AmountObj(), GameItemSystem::AmountObject::FromLong(7));
    trophy.DivideAmount(std::int64_t{2}, GameItemSystem::RoundType::Up);
    EXPECT_EQ(trophy.Amount(), 4);
    trophy.MinusAmount(Decimal::Parse("1.5"));
    EXPECT_EQ(trophy.Amount(), 2);

    GameItemData star(kStar);
    // 10^30 is valid for this item's type but exceeds 64 bits, so only the read as Long fails.
    star.SetAmount(BigInteger::Pow(BigInteger(10), 30));
    EXPECT_THROW((void)star.AmountLong(), runtime::OverflowException);
    // This setter bypasses the conversion the SetAmount overloads do. A mismatched representation
    // is accepted silently, and the error appears only at the next read.
    GameItemData::SetAmountObject(star, GameItemSystem::AmountObject::FromLong(3));
    EXPECT_THROW((void)star.AmountBigInt(), GameItemException) << "stored unconverted, read as its type";
}

TEST_F(GameItemTableTest, AClonedInstanceChangesAlone) {
    GameItemData first(std::string(GameItemIdDefine::trophy));
    first.SetAmount(std::int64_t{5});
    first.nftId = "3";
    first.overrideIconPath = "gold_cup";
    // The amount must be independent of the original, while the other fields set above, nftId and
    // the icon path, are carried over.
    const std::shared_ptr<GameItemData> clone = first.Clone();
    clone->PlusAmount(std::int64_t{10});
    EXPECT_EQ(first.Amount(), 5);
    EXPECT_EQ(clone->Amount(), 15);
    EXPECT_EQ(clone->nftId, "3");
    EXPECT_EQ(clone->overrideIconPath, "gold_cup");
}

TEST_F(GameItemTableTest, IconsComeFromTheTableUnlessAnInstanceOverridesThem) {
    GameItemData trophy(std::string(GameItemIdDefine::trophy));
    const engine::SpriteRef tableIcon = GameItemTable::GetIcon(GameItemIdDefine::trophy);
    ASSERT_NE(tableIcon, nullptr);
    EXPECT_EQ(tableIcon->name, "Database/Game Item/Icon/trophy");
    EXPECT_EQ(trophy.Icon(), tableIcon);

    // An override whose sprite is missing is logged once and the table icon shows at every read.
    GameItemData missing(std::string(GameItemIdDefine::trophy));
    missing.overrideIconPath = "missing_cup";
    // Read twice on purpose: both reads must fall back to the table icon, but the count below
    // allows a single log entry.
    EXPECT_EQ(missing.Icon(), tableIcon);
    EXPECT_EQ(missing.Icon(), tableIcon);
    EXPECT_EQ(
        log.Count(engine::LogKind::Error,
                  "Không tìm thấy overrideIcon ở thư mục: Database/Game Item/Override Icon/missing_cup"),
        1u);

    // One sprite is registered under the default override folder and one elsewhere. An instance
    // reaches the second by setting overrideIconParentPath, which takes the place of the default
    // folder in the lookup path.
    engine::Sprites::Register("Database/Game Item/Override Icon/gold_cup", engine::Sprite{});
    engine::Sprites::Register("League/Cups/silver", engine::Sprite{});
    GameItemData gold(std::string(GameItemIdDefine::trophy));
    gold.overrideIconPath = "gold_cup";
    EXPECT_EQ(gold.Icon()->name, "gold_cup");
    GameItemData silver(std::string(GameItemIdDefine::trophy));
    silver.overrideIconParentPath = "League/Cups";
    silver.overrideIconPath = "silver";
    EXPECT_EQ(silver.Icon()->name, "silver");
    // OriginalIcon ignores the override, so the table's icon stays reachable on an instance that
    // shows another one.
    EXPECT_EQ(silver.OriginalIcon(), tableIcon);

    // Set for the rest of the run.
    const engine::SpriteRef cup = engine::MakeSprite("league cup");
    GameItemTable::SetIcon(GameItemIdDefine::trophy, cup);
    EXPECT_EQ(GameItemTable::GetIcon(GameItemIdDefine::trophy), cup);
    // `trophy` was created before SetIcon was called, so an instance without an override must look
    // its icon up at each read and not keep the one it first returned.
    EXPECT_EQ(trophy.Icon(), cup);
}

TEST_F(GameItemTableTest, ItemJsonBuildsInstancesByTheRowsType) {
    // The JSON keys differ from the field names: overrideIcon fills overrideIconPath and
    // overrideIconFolder fills overrideIconParentPath.
    const auto gold = GameItemTable::CreateDataInstanceFromJson(
        R"({"id": "gold", "amount": 2.5, "overrideIcon": "bag", "overrideIconFolder": "Shop/Icons"})");
    EXPECT_EQ(gold->AmountDecimal(), Decimal::Parse("2.5"));
    EXPECT_EQ(gold->overrideIconPath, "bag");
    EXPECT_EQ(gold->overrideIconParentPath, "Shop/Icons");
    // The amount is 2^100, written as a string because it is too large for a 64-bit number. The
    // row's type decides that it is read as a big integer.
    const auto star = GameItemTable::CreateDataInstanceFromJson(
        R"({"id":"star","amount":"1267650600228229401496703205376"})");
    EXPECT_EQ(star->AmountBigInt(), BigInteger::Pow(BigInteger(2), 100));
    EXPECT_TRUE(star->overrideIconPath.empty());

    // Amounts of Long items may be JSON numbers or strings of digits; both forms appear in one
    // list, and the order of the list is kept.
    const auto list = GameItemTable::CreateListDataInstanceFromJson(
        R"([{"id":"trophy","amount":12},{"id":"coin","amount":"300"}])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "trophy");
    EXPECT_EQ(list[0]->Amount(), 12);
    EXPECT_EQ(list[1]->Amount(), 300);

    // Three kinds of bad input give three exception types: an unknown id, an amount that is no
    // number, and JSON that breaks off in the middle of a string.
    EXPECT_THROW((void)GameItemTable::CreateDataInstanceFromJson(R"({"id":"nope","amount":1})"),
                 GameItemException);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot find row with id: nope"));
    EXPECT_THROW((void)GameItemTable::CreateDataInstanceFromJson(R"({"id":"star","amount":"lots"})"),
                 runtime::FormatException);
    EXPECT_THROW((void)GameItemTable::CreateDataInstanceFromJson(R"({"id":"trophy)"),
                 Nimbo::SaveGameSystem::SGJsonParseException);
}

TEST_F(GameItemTableTest, HandlerClassesAreFoundByName) {
    // The fixture's row exists, but it names a class that does not; the message therefore gives
    // the class name and not the id.
    try {
        (void)GameItemTable::GetDataHandler(kOddHandler);
        ADD_FAILURE() << "no error raised";
    } catch (const GameItemException& e) {
        EXPECT_STREQ(e.what(), "Cannot found GameItemDataHandler class type: GameItemSystem.NoSuchHandler");
    }
    GameItemDataHandler& handler = GameItemTable::GetDataHandler(GameItemIdDefine::coin);
    // Addresses are compared: a second lookup must return the very same handler object, so
    // references to it can be kept between calls.
    EXPECT_EQ(&handler, &GameItemTable::GetDataHandler(GameItemIdDefine::coin)) << "made once per row";
    EXPECT_EQ(handler.IdToHandle(), "coin");
    EXPECT_EQ(handler.AmountTypeToHandle(), AmountType::Long);
    const auto coin = GameItemTable::CreateDataInstance(GameItemIdDefine::coin);
    EXPECT_EQ(coin->id, "coin");
    // A new instance starts with an amount of 1, not 0, and with no nftId set at all.
    EXPECT_EQ(coin->Amount(), 1);
    EXPECT_FALSE(coin->nftId.has_value());
}

TEST_F(GameItemTableTest, UnpackingStopsAtAPackThatNeverComesApart) {
    const auto coin = GameItemTable::CreateDataInstance(GameItemIdDefine::coin);
    const auto parts = GameItemTable::GetDataHandler(GameItemIdDefine::coin).Unpack(coin);
    ASSERT_EQ(parts.size(), 1u);
    // Pointers are compared: an item that is not nested comes back as the same instance in a list
    // of one, with the error in the log instead of an exception.
    EXPECT_EQ(parts[0], coin);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot unpack because GameItem 'coin' is not nested"));

    // The default handler unpacks a pack into itself: the complete unpack gives up instead of looping.
    const auto pack = GameItemTable::CreateDataInstance(kPack);
    // The caller still gets the pack itself, so the item is not lost when unpacking gives up; the
    // log entry is the only sign of the failure.
    const auto all = GameItemTable::GetDataHandler(kPack).UnpackComplete(pack);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], pack);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot unpack completely GameItem 'pack'"));
}

}  // namespace
}  // namespace meta::test
