// The features' saved values as a launch reads them back: damaged values (out of range, of another kind,
// dates no real day has) are logged with their key and replaced by a fresh install's, in the store too;
// a launch under a clock years ahead withholds nothing once the clock is right again, and pays once a day.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/LogCapture.h"
#include "engine/Preferences.h"
#include "meta/daily/DailyRewardData.h"
#include "meta/items/InventoryDI.h"
#include "meta/leaderboard/LeaderboardData.h"
#include "meta/missions/MissionData.h"
#include "meta/shop/ShopData.h"
#include "meta/wheel/LuckyWheelData.h"
#include "tests/meta/MetaLaunchFixture.h"

namespace meta::test {
namespace {

using engine::Preferences;

using SavedStateTest = MetaLaunchTest;

TEST_F(SavedStateTest, DamagedValuesReadAsAFreshInstallsWithTheirKeyLogged) {
    struct Case {
        const char* key;
        std::function<void()> store;  // the damage, written before a launch
        int fresh;                    // what the key holds after the launch (INT_MIN: what the feature made of it)
        const char* logged;           // a fragment of the error line
    };
    const auto number = [](const char* key, int value) { return [=] { Preferences::SetInt(key, value); }; };
    const auto text = [](const char* key, const char* value) { return [=] { Preferences::SetString(key, value); }; };
    const Case cases[] = {
        {"daily_currentDay", number("daily_currentDay", 1000), 0, "\"daily_currentDay\" is 1000, outside 0 to 7"},
        {"daily_currentDay", number("daily_currentDay", -3), 0, "\"daily_currentDay\" is -3, outside 0 to 7"},
        {"daily_year",
         [] {
             Preferences::SetInt("daily_year", 9999);
             Preferences::SetInt("daily_day", 12);
         },
         INT_MIN, "\"daily_year\" is 9999, outside 0 to 9998"},
        {"wheelSpinCount", number("wheelSpinCount", INT_MAX), 1, "\"wheelSpinCount\" is 2147483647, outside 0 to 100"},
        {"wheelSpinCount", text("wheelSpinCount", "lots"), 1, "\"wheelSpinCount\" does not hold a whole number"},
        {"missionProgress", number("missionProgress", -5), 0, "\"missionProgress\" is -5, outside 0 to"},
        {"missionballid", text("missionballid", "four"), INT_MIN, "\"missionballid\" does not hold a whole number"},
        {"missionClaimed", number("missionClaimed", 500), 0, "\"missionClaimed\" is 500, outside 0 to"},
        {"currentCoinFree", number("currentCoinFree", 1'000'000'000), 5,
         "\"currentCoinFree\" is 1000000000, outside 0 to 5"},
        {"shop_day", number("shop_day", 400), INT_MIN, "\"shop_day\" is 400, outside 0 to 366"},
        {"leaderboardScore1", number("leaderboardScore1", -1), 0, "\"leaderboardScore1\" is -1, outside 0 to"},
        {"ltop1", number("ltop1", 99), 0, "\"ltop1\" is 99, outside 0 to"},
    };
    Launch();  // a first launch: what a fresh install holds
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Quit();
        c.store();
        Restart();
        log.Clear();
        Launch();
        EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, std::string("Saved state: ") + c.logged))
            << log.Dump();
        EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "the value of a fresh install"));
        if (c.fresh != INT_MIN) {
            EXPECT_EQ(Preferences::GetInt(c.key, -999), c.fresh) << "the store holds it";
        }
        // The next launch reads it without a complaint: nothing wrote the damage back.
        Quit();
        engine::LogCapture again;
        Launch();
        EXPECT_FALSE(again.ContainsSubstring(engine::LogKind::Error, "Saved state:")) << again.Dump();
    }
}

TEST_F(SavedStateTest, AClockYearsAheadWithholdsNothingOnceItIsRightAgainAndPaysOnceADay) {
    const runtime::DateTime right = Day(2026, 100);
    SetLocalNow(right);
    Launch();
    daily->ClaimReward(1);
    ASSERT_TRUE(LuckyWheelData::UseFreeSpin());
    Quit();

    // One launch with the clock set years ahead: a new day there, so a claim and, the cool-down over, a spin.
    SetLocalNow(Day(2031, 100));
    Launch();
    ASSERT_TRUE(daily->Claimable);
    daily->ClaimReward(1);
    ASSERT_TRUE(wheel->Claimable());
    ASSERT_TRUE(LuckyWheelData::UseFreeSpin());
    Quit();

    // The clock right again, the next day: the far-ahead day and cool-down are clock errors.
    SetLocalNow(Day(2026, 101));
    log.Clear();
    Launch();
    EXPECT_TRUE(daily->Claimable) << "the daily reward is not withheld for years";
    EXPECT_TRUE(wheel->Claimable()) << "nor the free spin";
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error,
                                      "\"daily_year\" and \"daily_day\" is 2031 day 100, further ahead of now than 1 "
                                      "day: taken as a clock error"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "\"wheelCacheTime\" is "));
    const int cash = PrefData::Cash();
    daily->ClaimReward(1);
    EXPECT_GT(PrefData::Cash(), cash);
    ASSERT_TRUE(LuckyWheelData::UseFreeSpin());
    Quit();

    // Later the same real day, within the wheel's cool-down: paid already.
    SetLocalNow(Day(2026, 101, 19));
    Launch();
    EXPECT_FALSE(daily->Claimable);
    EXPECT_FALSE(wheel->Claimable());
}

TEST_F(SavedStateTest, AnInventoryAmountThatCannotBeReadOrIsNegativeHoldsNothing) {
    struct Case {
        const char* what;
        std::function<void(Nimbo::SaveGameSystem::SGNode&)> damage;
        const char* logged;
    };
    const Case cases[] = {
        {"negative", [](auto& amount) { amount.SetLong(-40); }, "/amount\" is negative"},
        {"text", [](auto& amount) { amount.SetString("many"); }, "/amount\" cannot be read"},
        {"past its range", [](auto& amount) { amount.SetBigInt(runtime::BigInteger::Pow(runtime::BigInteger(10), 300)); },
         "/amount\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameItemSystem::InventoryDI::SetAmount("trophy", std::int64_t{12});
        const auto held = GameItemSystem::InventoryDI::GetDataById("trophy");
        ASSERT_NE(held, nullptr);
        Nimbo::SaveGameSystem::SGNode& instance = *(*GameItemSystem::InventoryDI::InventoryNode())[held->nftId.value_or("")];
        c.damage(*instance["amount"]);
        Restart();
        log.Clear();
        EXPECT_EQ(GameItemSystem::InventoryDI::GetAmountLong("trophy"), 0);
        EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, c.logged)) << log.Dump();
        Restart();
        engine::LogCapture again;
        EXPECT_EQ(GameItemSystem::InventoryDI::GetAmountLong("trophy"), 0);
        EXPECT_FALSE(again.ContainsSubstring(engine::LogKind::Error, "Saved state:")) << "never written back";
    }
}

}  // namespace
}  // namespace meta::test
