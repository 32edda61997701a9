// The coin and gem accounts: results, what each request writes and emits, the order of the effects of a
// coin change, tags, and the text helpers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "data/stats/UEHistory.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/items/GameItemException.h"
#include "meta/items/InventoryDI.h"
#include "meta/money/MoneyDI.h"
#include "meta/money/MoneyExtension.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {
namespace {

using DataSystem::Money::MoneyDI;
using DataSystem::Money::MoneyExtension;
using DataSystem::Money::MoneyTransactionData;
using DataSystem::Money::MoneyTransactionResult;
using DataSystem::Money::MoneyTransactionType;
using DataSystem::Money::MoneyType;
using Nimbo::UserEventHistorySystem::UEHistory;
using runtime::Decimal;

// Requests to the coin and gem accounts are checked from several sides at once: the returned
// record, the cash in PrefData, the cash events, the emitted records and the history totals. A
// successful coin change passes through all of them in a fixed order, while a refused or zero
// request stops before the first write. The fixture subscribes to the shared transaction stream
// for the length of a test and collects what arrives in emitted. SetCoins prepares a balance
// without leaving its own event behind.
class MoneyTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        subscription_ = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            MoneyDI::onTransaction(), [this](const MoneyTransactionData& data) { emitted.push_back(data); });
    }
    void TearDown() override {
        // The stream is static and the callback holds this fixture, so a subscription left alive
        // would write into a destroyed vector during a later test.
        subscription_->Dispose();
        MetaTest::TearDown();
    }
    void SetCoins(int coins) {
        PrefData::SetCash(coins);
        // Writing the balance raises a cash event of its own. Clearing it here leaves the events
        // of the request under test. The emitted list needs no clearing, since a direct write to
        // PrefData emits no transaction.
        cashEvents.clear();
    }

    std::vector<MoneyTransactionData> emitted;

private:
    Nimbo::RxSystem::DisposablePtr subscription_;
};

TEST_F(MoneyTest, APlusOfZeroChangesNothing) {
    SetCoins(40);
    // Zero is accepted as a success with its types filled in, but nothing is written, counted or
    // emitted. A caller therefore can't take Success as proof that a cash event followed.
    const MoneyTransactionData data = MoneyDI::Coin().Plus(Decimal());
    EXPECT_EQ(data.result, MoneyTransactionResult::Success);
    EXPECT_EQ(data.transactionType, MoneyTransactionType::Increase);
    EXPECT_EQ(data.moneyType, MoneyType::Coin);
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(cashEvents.empty());
    EXPECT_EQ(UEHistory::GetTotalAmount("plus_coin"), 0.0f);
    EXPECT_EQ(MoneyDI::Coin().Minus(Decimal()).result, MoneyTransactionResult::Success);
    EXPECT_TRUE(emitted.empty());
}

TEST_F(MoneyTest, RefusedRequestsAreResultsThatChangeNothing) {
    SetCoins(1500);
    struct Case {
        const char* what;
        MoneyTransactionData data;
        MoneyTransactionResult expected;
    };
    // The requests run while this table is being built, in order and on the same balance. Each
    // refusal must leave 1500 for the next case. The last two guard the upper end: 1500 +
    // 2147483647 does not fit the 32-bit balance, and Decimal::MaxValue can't be added to at all,
    // so both must end as Error instead of wrapping or throwing.
    const std::vector<Case> cases = {
        {"minus more than held", MoneyDI::Coin().Minus(Decimal(2000)), MoneyTransactionResult::NotEnough},
        {"minus a negative amount", MoneyDI::Coin().Minus(Decimal(-5)), MoneyTransactionResult::Error},
        {"plus a negative amount", MoneyDI::Coin().Plus(Decimal(-5)), MoneyTransactionResult::Error},
        {"plus past the 32-bit balance",
         MoneyDI::Coin().Plus(Decimal(std::numeric_limits<std::int32_t>::max())),
         MoneyTransactionResult::Error},
        {"plus past the decimal range", MoneyDI::Coin().Plus(Decimal::MaxValue),
         MoneyTransactionResult::Error},
    };
    for (const Case& c : cases) EXPECT_EQ(c.data.result, c.expected) << c.what;
    EXPECT_EQ(PrefData::Cash(), 1500);
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(cashEvents.empty());
    // A refused coin request is an ordinary outcome for the caller and logs no error, unlike a
    // request to the gem account.
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 0u) << log.Dump();
}

TEST_F(MoneyTest, ADecimalCoinChangeIsStoredAsAWholeNumber) {
    SetCoins(100);
    const MoneyTransactionData plus = MoneyDI::Coin().Plus(Decimal::Parse("10.9"));
    EXPECT_EQ(plus.result, MoneyTransactionResult::Success);
    // The record keeps the requested 10.9 while the stored balance drops the fraction: 100 + 10.9
    // = 110.9 becomes 110, not 111. Adding up record amounts can therefore drift from the balance.
    EXPECT_EQ(plus.amount, Decimal::Parse("10.9"));
    EXPECT_EQ(PrefData::Cash(), 110);
    EXPECT_EQ(MoneyDI::GetAmount(MoneyType::Coin), Decimal(110));
    // Spending exactly what is held is allowed and leaves 0. At that balance an amount of zero
    // still counts as enough, and one does not.
    EXPECT_EQ(MoneyDI::Coin().Minus(Decimal(110)).result, MoneyTransactionResult::Success);
    EXPECT_EQ(PrefData::Cash(), 0);
    EXPECT_TRUE(MoneyDI::Coin().IsEnoughAmount(Decimal()));
    EXPECT_FALSE(MoneyDI::Coin().IsEnoughAmount(Decimal(1)));
}

TEST_F(MoneyTest, ACoinChangeWritesThenCountsThenEmits) {
    SetCoins(1000);
    std::vector<std::string> order;
    // Takes the cash and the history total at the moment of the call, so each noted string shows
    // which steps were already done when that listener ran.
    const auto note = [&order](const char* what) {
        order.push_back(std::string(what) + " cash=" + std::to_string(PrefData::Cash()) + " history=" +
                        std::to_string(static_cast<int>(UEHistory::GetTotalAmount("plus_coin"))));
    };
    Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnCashChanged,
                                                Qv::EventDispatcher::SimpleCallback([&] { note("101"); }));
    const auto handle = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        MoneyDI::onTransaction(), [&](const MoneyTransactionData&) { note("transaction"); });
    EXPECT_EQ(MoneyDI::PlusMoney("coin", Decimal(100)).result, MoneyTransactionResult::Success);
    handle->Dispose();
    // At event 101 the cash is already 1100 but the history is still 0; by the transaction both
    // are updated. A listener on 101 must not rely on the history total including the change.
    EXPECT_EQ(order,
              (std::vector<std::string>{"101 cash=1100 history=0", "transaction cash=1100 history=100"}));
    EXPECT_EQ(cashEvents.size(), 1u);
    EXPECT_EQ(emitted.size(), 1u);

    // A decrease adds a positive 30 to its own total and leaves 1100 - 30 = 1070.
    EXPECT_EQ(MoneyDI::MinusMoney("coin", Decimal(30)).result, MoneyTransactionResult::Success);
    EXPECT_EQ(UEHistory::GetTotalAmount("minus_coin"), 30.0f);
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[1].transactionType, MoneyTransactionType::Decrease);
    EXPECT_EQ(PrefData::Cash(), 1070);
}

TEST_F(MoneyTest, TagsTravelWithTheRecord) {
    // The third argument becomes where and the fourth becomes reason. The returned record and the
    // emitted one must carry the same tags.
    const MoneyTransactionData tagged =
        MoneyDI::PlusMoney("coin", Decimal(100), "win_campaign_mode", "win_reward");
    EXPECT_EQ(tagged.where(), "win_campaign_mode");
    EXPECT_EQ(tagged.reason(), "win_reward");
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].where(), "win_campaign_mode");
    EXPECT_EQ(emitted[0].reason(), "win_reward");

    // Empty tags are not stored, and with both empty the parameters themselves stay unset. Code
    // that reads them directly has to check for that first.
    const MoneyTransactionData bare = MoneyDI::PlusMoney("coin", Decimal(1), "", "");
    EXPECT_FALSE(bare.parameters.has_value());
    EXPECT_EQ(bare.where(), std::nullopt);
    EXPECT_EQ(bare.reason(), std::nullopt);
    // One given tag is enough to create the parameters, and the empty one adds no entry: the size
    // is 1, not 2.
    const MoneyTransactionData half = MoneyDI::MinusMoney("coin", Decimal(1), "", "shop");
    ASSERT_TRUE(half.parameters.has_value());
    EXPECT_EQ(half.parameters->size(), 1u);
    EXPECT_EQ(half.reason(), "shop");

    MoneyTransactionData set;
    // On a record without parameters the setter creates them, and the other tag still reads as
    // absent.
    set.SetWhere("league");
    EXPECT_EQ(set.where(), "league");
    EXPECT_EQ(set.reason(), std::nullopt);
}

TEST_F(MoneyTest, OnlyTheTwoAccountsAreReachedById) {
    // Written as try and catch, since the message with the rejected id is checked as well as the
    // type.
    try {
        (void)MoneyDI::PlusMoney("energy", Decimal(1));
        ADD_FAILURE() << "no error raised";
    } catch (const DataSystem::Money::MoneyException& e) {
        EXPECT_STREQ(e.what(), "Not support this money: energy");
    }
    // Ids are case-sensitive here, while MoneyExtension::FromString accepts "COIN".
    EXPECT_THROW((void)MoneyDI::MinusMoney("COIN", Decimal(1)), DataSystem::Money::MoneyException);
    EXPECT_TRUE(MoneyDI::IsMoneyId("coin"));
    EXPECT_TRUE(MoneyDI::IsMoneyId("gem"));
    // A known item that is not money gives false, but an unknown id throws the item system's
    // exception. The check is no substitute for testing whether an item exists.
    EXPECT_FALSE(MoneyDI::IsMoneyId("trophy"));
    EXPECT_THROW((void)MoneyDI::IsMoneyId("nope"), GameItemSystem::GameItemException);
    // The addresses are compared: both accounts hand out the same stream, so one subscription
    // hears coins and gems alike.
    EXPECT_EQ(&MoneyDI::Coin().onTransaction(), &MoneyDI::onTransaction());
    EXPECT_EQ(&MoneyDI::Gem().onTransaction(), &MoneyDI::onTransaction());
}

TEST_F(MoneyTest, GemsHaveNoStorage) {
    EXPECT_EQ(MoneyDI::GetAmount(MoneyType::Gem), Decimal());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Not support money type: Gem"));
    // The read above logged the same text, so the log is emptied to prove that the plus request
    // logs it too.
    log.Clear();
    EXPECT_EQ(MoneyDI::PlusMoney("gem", Decimal(5)).result, MoneyTransactionResult::Error);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Not support money type: Gem"));
    // The gem balance reads as 0, so the test for enough refuses first and the answer is
    // NotEnough, not Error.
    EXPECT_EQ(MoneyDI::MinusMoney("gem", Decimal(5)).result, MoneyTransactionResult::NotEnough);
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(UEHistory::GetTotalAmount("plus_gem"), 0.0f);
    // The Null type also reads as zero, but with a message of its own.
    EXPECT_EQ(MoneyDI::GetAmount(MoneyType::Null), Decimal());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Not code for money type: Null"));
}

TEST_F(MoneyTest, TheDefaultAmountSetsTheInventoryItemOnce) {
    SetCoins(10);
    MoneyDI::Coin().SetDefaultAmount(Decimal(250));
    EXPECT_EQ(GameItemSystem::InventoryDI::GetAmount("coin"), 250);
    // The item already has its 250, so a second default is ignored instead of overwriting it.
    MoneyDI::Coin().SetDefaultAmount(Decimal(999));
    EXPECT_EQ(GameItemSystem::InventoryDI::GetAmount("coin"), 250);
    EXPECT_EQ(PrefData::Cash(), 10) << "the balance is not the inventory item";
}

TEST_F(MoneyTest, NoticesAreNotShownByThisModule) {
    MoneyTransactionData data;
    data.moneyType = MoneyType::Coin;
    // The request for a notice ends in the log: a warning for a real money type, an error for
    // Null. The texts are matched as logged, so rewording a message means changing it here as
    // well.
    MoneyDI::NotifyMoneyTransactionData(data, true);
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning,
                             "Chức năng Notify không hoạt động vì không có ToastSystem -> hãy import"));
    data.moneyType = MoneyType::Null;
    MoneyDI::NotifyMoneyTransactionData(data, false);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Chưa code loại MoneyType này: Null"));
}

TEST(MoneyText, AmountsForLabels) {
    // The last argument turns the thousands separator on. At most one decimal is kept, rounded, so
    // 1234567.899 ends in .9, and a zero fraction disappears, so 7.00 becomes 7.
    EXPECT_EQ(MoneyExtension::ToString(MoneyType::Coin, Decimal::Parse("1234.5"), true), "1,234.5");
    EXPECT_EQ(MoneyExtension::ToString(MoneyType::Coin, Decimal::Parse("1234.5"), false), "1234.5");
    EXPECT_EQ(MoneyExtension::ToString(MoneyType::Coin, Decimal::Parse("1234567.899"), true), "1,234,567.9");
    EXPECT_EQ(MoneyExtension::ToString(MoneyType::Coin, Decimal::Parse("7.00"), false), "7");
    EXPECT_EQ(MoneyExtension::ToStringWithIcon(MoneyType::Coin, Decimal(3), false),
              "3<sprite=\"coin\" index=0>");
    EXPECT_EQ(MoneyExtension::ToStringWithIconReverse(MoneyType::Gem, Decimal(1200), true),
              "<sprite=\"gem\" index=0>1,200");
    // Null has no sprite, so its name follows a space as plain text.
    EXPECT_EQ(MoneyExtension::GetTextIcon(MoneyType::Null), " Null");
    // A half rounds away from zero: 1.25 with one decimal gives 1.3, where rounding to even would
    // give 1.2.
    EXPECT_EQ(MoneyExtension::StringFormat("{0} x{1:0.#}", "coin", 1.25), "coin x1.3");
    // Format keeps the decimal's own scale, so the trailing zero that ToString would drop stays.
    EXPECT_EQ(DataSystem::Money::MoneyFormat::Format(Decimal::Parse("10.50")), "10.50");
}

TEST(MoneyText, TypesFromText) {
    // These tests run without the fixture, so the log has to be captured locally.
    engine::LogCapture log;
    EXPECT_EQ(MoneyExtension::FromString("COIN"), MoneyType::Coin);
    EXPECT_EQ(MoneyExtension::FromString("gem"), MoneyType::Gem);
    EXPECT_EQ(MoneyExtension::FromString("Energy"), MoneyType::Null);
    // The message holds "energy" for the input "Energy": the text is lowercased before it is
    // compared, which is also why "COIN" is recognized.
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Chưa code loại money này: energy"));
}

}  // namespace
}  // namespace meta::test
