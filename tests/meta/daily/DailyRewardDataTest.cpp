// The daily reward track: one claim per later calendar day (first launch, same day, next day, a year's
// end, a clock set back), what a claim pays, the end of the track and its restart with re-rolled booster
// kinds, and the checks of the designer file.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/prefs/PrefData.h"
#include "meta/common/MetaAsset.h"
#include "meta/daily/DailyRewardData.h"
#include "tests/meta/MetaDayFixture.h"

namespace meta::test {
namespace {

// A track of three days: coins; two boosters; coins and a booster.
constexpr const char* kTrack = R"({"rewards": [
    {"Day": 1, "rewards": [{"Type": "Coin", "Amount": 100}]},
    {"Day": 2, "rewards": [{"Type": "BoosterBomb", "Amount": 1}, {"Type": "BoosterReroll", "Amount": 2}]},
    {"Day": 3, "rewards": [{"Type": "Coin", "Amount": 300}, {"Type": "BoosterBomb", "Amount": 1}]}]})";

// The test fixture for the daily track. Nothing passes from one launch to the next through the
// object, since Launch() parses its JSON anew; what must survive (track position, claim date,
// drawn kinds, coins) goes through PrefData. Tests therefore set PrefData and the clock first and
// launch afterwards.
class DailyRewardDataTest : public MetaDayTest {
protected:
    // What a launch does: a fresh copy of the designer data and its LoadData.
    engine::Ref<DailyRewardData> Launch(const char* json = kTrack) {
        std::string error;
        engine::Ref<DailyRewardData> daily = Meta::MetaAssetFromJson<DailyRewardData>(json, &error);
        // An ASSERT needs a function returning void, so a refused file is reported here without
        // ending the test, and the next line checks for null before LoadData.
        EXPECT_NE(daily, nullptr) << error;
        if (daily != nullptr) daily->LoadData();
        return daily;
    }
    // Adds up the four booster stocks, so that a test can check the amount paid without knowing
    // which kind the draw gave.
    static int Boosters() {
        return PrefData::BoosterDestruct() + PrefData::BoosterLevelup() + PrefData::BoosterReroll() +
               PrefData::BoosterBiggest();
    }
};

TEST_F(DailyRewardDataTest, FirstLaunchOffersDayOneAndGivesEveryDayOneSavedBoosterKind) {
    engine::Ref<DailyRewardData> daily = Launch();
    EXPECT_TRUE(daily->Claimable);
    EXPECT_EQ(PrefData::DailyCurrentDay(), 0);
    for (const DailyRewardDayInfo& day : daily->rewards) {
        std::set<RewardType> kinds;
        for (const ItemClaim& reward : day.rewards)
            if (reward.IsBooster()) kinds.insert(reward.Type);
        // Day 1 of kTrack pays coins alone, so it has no kind to compare.
        if (kinds.empty()) continue;
        EXPECT_EQ(kinds.size(), 1u) << "all booster rewards of day " << day.Day << " share its kind";
        // The saved kinds count from 0 and the days from 1: day 2 is read from slot 1.
        EXPECT_EQ(PrefData::DailyGetRewardI(day.Day - 1), *kinds.begin()) << "and the kind is saved";
    }
    const RewardType saved = PrefData::DailyGetRewardI(1);
    // This launch starts from the file's own types again, so the drawn kind has to come back out
    // of PrefData.
    EXPECT_EQ(Launch()->rewards[1].rewards[0].Type, saved) << "a later launch reads the saved kind";
}

TEST_F(DailyRewardDataTest, OneClaimPerLaterCalendarDay) {
    SetLocalNow(Day(2026, 100, 8));
    engine::Ref<DailyRewardData> daily = Launch();
    daily->ClaimReward(1);
    EXPECT_FALSE(daily->Claimable);
    // The position counts claimed days, and so is also the index of the next entry: 1 after day 1.
    EXPECT_EQ(PrefData::DailyCurrentDay(), 1);
    EXPECT_EQ(PrefData::DailyYear(), 2026);
    EXPECT_EQ(PrefData::DailyDay(), 100);
    // Read after the first claim, so its 100 coins are already in the amount that must not change.
    const int cash = PrefData::Cash();
    daily->ClaimReward(1);
    EXPECT_EQ(PrefData::Cash(), cash) << "a second claim the same run pays nothing";

    struct Case {
        const char* what;
        runtime::DateTime launch;
        bool claimable;
    };
    const Case cases[] = {
        {"later the same day", Day(2026, 100, 23), false},
        {"clock set back a day", Day(2026, 99), false},
        {"the next day just after midnight", Day(2026, 101, 0), true},
        {"a week later", Day(2026, 107), true},
        // A claim further ahead than a day cannot come from a right clock (the saved day reads as never).
        {"clock set back a week", Day(2026, 93), true},
    };
    // None of these launches claims, so each case is measured against the claim at 8:00 on day
    // 100. Calendar days count, not hours: hour 0 of day 101 is 16 hours later and may claim,
    // while hour 23 of day 100 may not.
    for (const Case& c : cases) {
        SetLocalNow(c.launch);
        EXPECT_EQ(Launch()->Claimable, c.claimable) << c.what;
    }
}

TEST_F(DailyRewardDataTest, AClaimOn31DecemberAllowsOneOn1January) {
    for (const int year : {2025, 2028}) {  // a common year and a leap year
        SCOPED_TRACE(year);
        // The two launches are two and a half hours apart, yet the day of the year falls from 365
        // (366 in 2028) to 1. A comparison of the day numbers without the year would take the
        // second launch for an earlier one.
        SetLocalNow(runtime::DateTime(year, 12, 31, 22, 0, 0));
        // Zeros remove the claim date the round before left, so each year starts with a day that
        // may be claimed.
        PrefData::SetDailyYear(0);
        PrefData::SetDailyDay(0);
        engine::Ref<DailyRewardData> daily = Launch();
        ASSERT_TRUE(daily->Claimable);
        daily->ClaimReward(1);
        SetLocalNow(runtime::DateTime(year + 1, 1, 1, 0, 30, 0));
        EXPECT_TRUE(Launch()->Claimable);
    }
}

TEST_F(DailyRewardDataTest, AClaimPaysTheDayTimesTheMultiplierAndNoCoinNotice) {
    PrefData::SetCash(10);
    const int boosters = Boosters();
    engine::Ref<DailyRewardData> daily = Launch();
    daily->ClaimReward(2);
    // 10 coins held plus 2 x 100 for day 1.
    EXPECT_EQ(PrefData::Cash(), 210);
    AdvanceDays(1);
    Launch()->ClaimReward(2);
    EXPECT_EQ(Boosters(), boosters + 2 * (1 + 2)) << "both booster rewards of day 2, doubled";
    AdvanceDays(1);
    Launch()->ClaimReward(1);
    // Day 3 is claimed plain: 210 + 300 coins, and one booster on top of the six from day 2.
    EXPECT_EQ(PrefData::Cash(), 510);
    EXPECT_EQ(Boosters(), boosters + 7);
}

TEST_F(DailyRewardDataTest, TheTrackWaitsAtItsEndAndRestartsTheNextDayWithNewBoosterKinds) {
    for (int i = 0; i < 3; ++i) {
        engine::Ref<DailyRewardData> daily = Launch();
        ASSERT_TRUE(daily->Claimable) << "day " << i;
        daily->ClaimReward(1);
        // The clock stays put after the third claim, so the launches below fall on the same day as
        // that claim and find the track finished but not yet restarted.
        AdvanceDays(i < 2 ? 1 : 0);
    }
    EXPECT_EQ(PrefData::DailyCurrentDay(), 3) << "past the last entry: all claimed";
    EXPECT_FALSE(Launch()->Claimable);
    // Position 3 is one past the last index of a track of three, so there is no entry to return.
    EXPECT_EQ(Launch()->CurrentEntry(), nullptr);

    // Each restart of the track re-rolls every day's kind.
    std::set<RewardType> seen;
    for (int restart = 0; restart < 8; ++restart) {
        // A finished track restarts on a later day than the last claim, so each round needs a new
        // day before its launch.
        AdvanceDays(1);
        engine::Ref<DailyRewardData> daily = Launch();
        ASSERT_TRUE(daily->Claimable);
        EXPECT_EQ(PrefData::DailyCurrentDay(), 0);
        const RewardType kind = PrefData::DailyGetRewardI(1);
        // The second booster of day 2 is compared because its draw is the last one written to the
        // slot; the first may have got another kind.
        EXPECT_EQ(daily->rewards[1].rewards[1].Type, kind) << "each reward is drawn; the day keeps the last";
        seen.insert(kind);
        // Moves the position to the end without a claim, which leaves the saved claim date as it
        // was.
        PrefData::SetDailyCurrentDay(3);  // at the end again
    }
    EXPECT_GT(seen.size(), 1u);
    for (const RewardType kind : seen) {
        // The range check goes by the order of the enum: the kinds that may be drawn lie from
        // BoosterBomb to BoosterBigBall.
        EXPECT_GE(static_cast<int>(kind), static_cast<int>(RewardType::BoosterBomb));
        EXPECT_LE(static_cast<int>(kind), static_cast<int>(RewardType::BoosterBigBall));
    }
}

TEST_F(DailyRewardDataTest, ASavedKindThatIsNoBoosterIsDrawnAgain) {
    // Slot 1 belongs to day 2, whose rewards are both boosters. It is written before the launch
    // because LoadData is what reads the saved kinds.
    PrefData::DailySetRewardI(1, RewardType::RemoveAds);
    engine::Ref<DailyRewardData> daily = Launch();
    EXPECT_TRUE(daily->rewards[1].rewards[0].IsBooster());
    // The new draw also replaces the bad value in PrefData, so the next launch reads a proper
    // booster.
    EXPECT_EQ(PrefData::DailyGetRewardI(1), daily->rewards[1].rewards[0].Type);
}

TEST_F(DailyRewardDataTest, AStoredDayOutsideTheTrackRestartsIt) {
    PrefData::SetDailyCurrentDay(-4);
    engine::Ref<DailyRewardData> daily = Launch();
    EXPECT_TRUE(daily->Claimable);
    EXPECT_EQ(PrefData::DailyCurrentDay(), 0);
    daily->ClaimReward(1);
    // 100 coins are the pay of day 1, which shows that the claim used the first entry after the
    // restart.
    EXPECT_EQ(PrefData::Cash(), 100);
}

TEST_F(DailyRewardDataTest, ShippedTrackIsSevenDaysAndAFileBreakingARuleIsRefused) {
    engine::Ref<DailyRewardData> shipped = DailyRewardData::Load();
    ASSERT_NE(shipped, nullptr) << log.Dump();
    ASSERT_EQ(shipped->rewards.size(), 7u);
    for (size_t i = 0; i < shipped->rewards.size(); ++i) EXPECT_EQ(shipped->rewards[i].Day, static_cast<int>(i) + 1);

    // Each file is paired with its whole message. Paths count from 0, so the entry with Day 2 is
    // rewards[1]. The second file has a bad Day and no rewards as well; the message names the Day,
    // so that rule is checked first.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rewards": []})", "rewards: the track needs at least one day"},
        {R"({"rewards": [{"Day": 0, "rewards": []}]})", "rewards[0].Day: days count from 1"},
        {R"({"rewards": [{"Day": 1, "rewards": [{"Type": "Coin", "Amount": 5}]}, {"Day": 2, "rewards": []}]})",
         "rewards[1].rewards: a day needs a reward (its box would open empty)"},
        {R"({"rewards": [{"Day": 1, "rewards": [{"Type": "Coin", "Amount": -3}]}]})",
         "rewards[0].rewards[0].Amount: cannot be negative"},
    };
    for (const auto& [json, failure] : cases) {
        std::string error;
        EXPECT_EQ(Meta::MetaAssetFromJson<DailyRewardData>(json, &error), nullptr) << json;
        EXPECT_EQ(error, failure);
    }
}

}  // namespace
}  // namespace meta::test
