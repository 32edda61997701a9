// The coin door: changes saturate at both ends of the 32-bit balance, a price below the balance is refused
// without a write or an event, and each write sends event 101 at once unless its caller sends it later.
#include <cstdint>
#include <limits>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "tests/data/PlayerDataFixture.h"

namespace data::test {
namespace {

// The balance is 32-bit while a change is 64-bit, so one change can pass either end however far
// the balance is from it.
constexpr int kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kMin = std::numeric_limits<std::int32_t>::min();

TEST_F(PlayerDataTest, TheCoinDoorSaturatesAtBothEndsOfTheBalance) {
    const struct {
        int start;
        std::int64_t delta;
        int balance;
    } cases[] = {
        {100, 25, 125},
        {100, -150, -50},
        {kMax - 3, 3, kMax},
        {kMax - 3, 4, kMax},
        {kMax, std::numeric_limits<std::int64_t>::max(), kMax},
        {kMin + 2, -5, kMin},
        {0, std::numeric_limits<std::int64_t>::min(), kMin},
        {kMin, std::numeric_limits<std::int64_t>::max(), kMax},
    };
    // With a start of kMax - 3, a change of 3 lands on the limit and 4 would pass it by one, yet
    // both give kMax. The largest 64-bit change reaches kMax even from kMin.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta));
        PrefData::SetCash(c.start);
        // Emptied after the balance is set up, so the list below holds only what Add sent.
        events.clear();
        EXPECT_EQ(CoinBalance::Add(c.delta), c.balance);
        EXPECT_EQ(PrefData::Cash(), c.balance);
        EXPECT_EQ(events, std::vector<int>{Qv::EventCodes::OnCashChanged}) << "sent once, also at the limit";
    }
}

// The two prices sit on the edge: 500 against 499 is one coin short, 500 against 500 leaves 0.
TEST_F(PlayerDataTest, APriceAboveTheBalanceIsRefusedAndExactlyThePriceBuys) {
    PrefData::SetCash(499);
    events.clear();
    EXPECT_FALSE(CoinBalance::TrySpend(500));
    EXPECT_EQ(PrefData::Cash(), 499);
    EXPECT_TRUE(events.empty()) << "a refusal writes and sends nothing";
    PrefData::SetCash(500);
    events.clear();
    EXPECT_TRUE(CoinBalance::TrySpend(500));
    EXPECT_EQ(PrefData::Cash(), 0);
    EXPECT_EQ(events, std::vector<int>{Qv::EventCodes::OnCashChanged});
    EXPECT_TRUE(CoinBalance::TrySpend(0)) << "nothing to pay";
}

TEST_F(PlayerDataTest, AChangeWhoseCallerSendsTheEventLaterSendsNone) {
    PrefData::SetCash(kMax - 1);
    events.clear();
    EXPECT_EQ(CoinBalance::Add(20, CoinBalance::Notice::Later), kMax);
    // Spending kMax succeeds only if the Add before it really stored kMax, so this call also
    // checks the saturated write.
    EXPECT_TRUE(CoinBalance::TrySpend(kMax, CoinBalance::Notice::Later));
    EXPECT_EQ(PrefData::Cash(), 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace data::test
