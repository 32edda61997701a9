// The shop's data: the daily refill of free coin packs by calendar day (first launch, same day, next day,
// a year's end, a clock set back), the saved refill date, the selected background's picture and the checks
// of the designer file.
#include <gtest/gtest.h>

#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Preferences.h"
#include "meta/common/IconSprites.h"
#include "meta/common/MetaAsset.h"
#include "meta/shop/ShopData.h"
#include "tests/meta/MetaDayFixture.h"

namespace meta::test {
namespace {

// Checks the shop's data against saved preferences, a clock the tests set and small JSON texts.
// The refill tests share one path: put a refill date and a count of free packs in place, set the
// local time, fetch the shop, then call LoadData, which compares the dates and may put the count
// back to 5. The order matters, since LoadData works from whatever date, count and clock it finds
// when called. The other tests read the shipped asset, the picture of the selected background and
// the rules that refuse a file.
class ShopDataTest : public MetaDayTest {
protected:
    // A function that returns a value cannot use ASSERT, so a failed load is reported here with
    // the log and null still goes back to the caller.
    engine::Ref<ShopData> Shop() {
        engine::Ref<ShopData> shop = ShopData::Load();
        EXPECT_NE(shop, nullptr) << log.Dump();
        return shop;
    }
    // Writes the date straight to the preferences LoadData reads; the pair 0, 0 stands for an
    // install that has not refilled yet.
    static void StoreRefill(int year, int day) {
        engine::Preferences::SetInt("shop_year", year);
        engine::Preferences::SetInt("shop_day", day);
    }
};

TEST_F(ShopDataTest, ShippedShopListsEveryStyleAndTheBackgroundsByIdWithFreeStyleAndBackgroundZero) {
    engine::Ref<ShopData> shop = Shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Object.Items.size(), 7u);  // Fruit .. Vorla
    EXPECT_EQ(shop->Object.Items[0].Price, 0);
    ASSERT_FALSE(shop->Background.Items.empty());
    EXPECT_EQ(shop->Background.Items[0].Price, 0);
    for (const ShopBackgroundItemData& item : shop->Background.Items)
        EXPECT_NE(item.IconSprite(), nullptr) << "background " << item.Id << " has no picture";
    EXPECT_GT(shop->Coin.Free.Reward, 0);
    EXPECT_NE(shop->Coin.Free.IconSprite(), nullptr);
}

// A different date alone does not decide the refill: with day 69 stored, day 70 refills, day 68
// leaves everything as it was, and day 60 refills again.
TEST_F(ShopDataTest, FreePacksRefillOnTheFirstLaunchOfEveryLaterCalendarDayOnly) {
    struct Case {
        const char* what;
        int storedYear, storedDay;
        runtime::DateTime today;
        bool refills;
    };
    const Case cases[] = {
        {"first launch (nothing stored)", 0, 0, Day(2026, 69), true},
        {"same day", 2026, 69, Day(2026, 69, 23), false},
        {"next day", 2026, 69, Day(2026, 70, 0), true},
        {"a week later", 2026, 69, Day(2026, 76), true},
        {"day 366 of a leap year, then 1 January", 2024, 366, Day(2025, 1, 0), true},
        {"31 December, then 1 January", 2025, 365, Day(2026, 1), true},
        {"clock set back a day", 2026, 69, Day(2026, 68), false},
        // A refill further ahead than a day cannot come from a right clock: the packs refill.
        {"clock set back before the refill", 2026, 69, Day(2026, 60), true},
    };
    // The cases share one engine run, so each sets the stored date, the count and the clock anew
    // before loading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRefill(c.storedYear, c.storedDay);
        // 2 differs from both an empty and a full count, so a refill to 5 cannot be mistaken for
        // an untouched value.
        PrefData::SetCurrentCoinFree(2);
        SetLocalNow(c.today);
        engine::Ref<ShopData> shop = Shop();
        ASSERT_NE(shop, nullptr);
        shop->LoadData();
        EXPECT_EQ(PrefData::CurrentCoinFree(), c.refills ? 5 : 2);
        // A refill saves today's date; otherwise the stored one must stay. With the clock back on
        // day 68 the date remains 69, so returning to day 69 brings no extra packs.
        const int year = c.refills ? c.today.Year() : c.storedYear;
        const int day = c.refills ? c.today.DayOfYear() : c.storedDay;
        EXPECT_EQ(shop->year, year);
        EXPECT_EQ(shop->day, day);
        // Read from the preferences without a call to SaveData, so LoadData itself must have
        // written the date.
        EXPECT_EQ(engine::Preferences::GetInt("shop_year"), year) << "a refill is written at once";
        EXPECT_EQ(engine::Preferences::GetInt("shop_day"), day);
    }
}

TEST_F(ShopDataTest, TheLocalDayCountsNotTheUtcOne) {
    StoreRefill(2026, 69);
    PrefData::SetCurrentCoinFree(0);
    // If the UTC day counted, this would still be the stored day 69 and the count would stay at 0.
    SetLocalNow(runtime::DateTime(2026, 3, 11, 3, 0, 0));  // day 70 locally, still day 69 in UTC
    engine::Ref<ShopData> shop = Shop();
    shop->LoadData();
    EXPECT_EQ(PrefData::CurrentCoinFree(), 5);
}

TEST_F(ShopDataTest, TheRefillDateAndTheLeftPacksSurviveARestart) {
    SetLocalNow(Day(2026, 69, 9));
    Shop()->LoadData();
    PrefData::SetCurrentCoinFree(1);
    // The count is lowered after the refill, so the restart has to bring back 1 and not the 5 that
    // LoadData set.
    Shop()->SaveData();
    Restart();
    SetLocalNow(Day(2026, 69, 22));
    engine::Ref<ShopData> shop = Shop();
    shop->LoadData();
    EXPECT_EQ(PrefData::CurrentCoinFree(), 1) << "a second launch of the day refills nothing";
    Restart();
    AdvanceDays(1);
    Shop()->LoadData();
    EXPECT_EQ(PrefData::CurrentCoinFree(), 5);
}

TEST_F(ShopDataTest, CurrentBackgroundIsTheSelectedPictureAndAStoredNumberWithoutEntryShowsTheFirst) {
    engine::Ref<ShopData> shop = Shop();
    ASSERT_NE(shop, nullptr);
    PrefData::SetCurrentBackground(2);
    EXPECT_EQ(shop->GetCurrentBackground(), shop->Background.Items[2].IconSprite());
    // The two numbers just outside the valid range of 0 to size - 1, one at each end.
    for (const int stored : {-1, static_cast<int>(shop->Background.Items.size())}) {
        // Without this the second round could find a message left by the first.
        log.Clear();
        PrefData::SetCurrentBackground(stored);
        EXPECT_EQ(shop->GetCurrentBackground(), shop->Background.Items[0].IconSprite());
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "ShopData: no background " + std::to_string(stored) +
                                                             "; background 0 shown"));
    }
}

TEST_F(ShopDataTest, AFileBreakingARuleIsRefusedWithTheFirstFailure) {
    struct Case {
        const char* json;
        const char* failure;
    };
    const Case cases[] = {
        {R"({"Object": {"Items": [{"Id": 0}, {"Id": 2}]}, "Background": {"Items": [{"Id": 0}]}})",
         "Object.Items[1].Id: 2 where 1 is expected (entries are indexed by id)"},
        {R"({"Object": {"Items": [{"Id": 0}]}, "Background": {"Items": []}})",
         "Background.Items: the list needs entry 0"},
        {R"({"Object": {"Items": [{"Id": 0, "Price": -5}]}, "Background": {"Items": [{"Id": 0}]}})",
         "Object.Items[0].Price: a price cannot be negative"},
        {R"({"Object": {"Items": [{"Id": 0}]}, "Background": {"Items": [{"Id": 0}]}, "Coin": {"Free": {"Reward": -1}}})",
         "Coin.Free.Reward: a reward cannot be negative"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The whole message is compared, so the path to the bad entry counts too: in the first
        // case position 1 holds id 2, and the text must name Items[1] and both numbers.
        EXPECT_EQ(Meta::MetaAssetFromJson<ShopData>(c.json, &error), nullptr) << c.json;
        EXPECT_EQ(error, c.failure);
    }
}

}  // namespace
}  // namespace meta::test
