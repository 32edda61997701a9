// A day of play with every meta feature, saved, and the next day's launch over the same files: every
// balance and every progress comes back, and the next day's rules apply on top of them.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "data/prefs/PrefData.h"
#include "meta/daily/DailyRewardData.h"
#include "meta/leaderboard/LeaderboardData.h"
#include "meta/missions/MissionData.h"
#include "meta/shop/ShopData.h"
#include "meta/wheel/LuckyWheelData.h"
#include "tests/meta/MetaLaunchFixture.h"

namespace meta::test {
namespace {

using MetaNextDayTest = MetaLaunchTest;

TEST_F(MetaNextDayTest, TheNextDaysLaunchKeepsEveryBalanceAndProgress) {
    SetLocalNow(runtime::DateTime(2026, 12, 31, 20, 0, 0));  // the next day is a new year
    Launch();
    PrefData::SetCash(5000);
    daily->ClaimReward(1);  // day 1: 100 coins
    PrefData::SetCash(PrefData::Cash() - 1000);
    PrefData::UnlockBallStyle(1);
    PrefData::SetBallStyleIndex(1);
    PrefData::SetCurrentCoinFree(2);
    ASSERT_TRUE(LuckyWheelData::UseFreeSpin());
    PrefData::SetMissionUnlocked(true);
    for (int i = 0; i < 3; ++i) mission->OnSpawnBall(std::any(PrefData::MissionBall()));
    PrefData::SetLeaderboardScore(1800);
    PrefData::SetLeaderboardCurrentRank(8123);
    const int ball = PrefData::MissionBall();
    const int boosters = PrefData::BoosterDestruct();
    const std::string cooldown = PrefData::WheelCacheTime();
    Quit();

    AdvanceSeconds(5 * 3600);  // 1 January, 01:00
    Launch();
    EXPECT_EQ(PrefData::Cash(), 4100);
    EXPECT_TRUE(PrefData::HasUnlockBallStyle(1));
    EXPECT_EQ(PrefData::BallStyleIndex(), 1);
    EXPECT_EQ(PrefData::BoosterDestruct(), boosters);
    EXPECT_EQ(PrefData::CurrentCoinFree(), 5) << "a new day's free packs";
    EXPECT_EQ(PrefData::DailyCurrentDay(), 1);
    EXPECT_TRUE(daily->Claimable) << "day 2 of the track";
    EXPECT_EQ(PrefData::WheelSpinCount(), 0) << "5 hours: the cool-down is not over";
    EXPECT_EQ(PrefData::WheelCacheTime(), cooldown);
    EXPECT_EQ(PrefData::MissionBall(), ball);
    EXPECT_EQ(PrefData::MissionProgress(), 3);
    EXPECT_TRUE(PrefData::MissionUnlocked());
    EXPECT_EQ(PrefData::LeaderboardScore(), 1800);
    EXPECT_EQ(PrefData::LeaderboardCurrentRank(), 8123);
    EXPECT_EQ(leaderboard->MyRank.Point, 1800);

    daily->ClaimReward(1);
    Quit();
    AdvanceSeconds(4 * 3600);
    Launch();
    EXPECT_EQ(PrefData::WheelSpinCount(), 1) << "9 hours after the spin";
    EXPECT_FALSE(daily->Claimable) << "claimed on 1 January already";
    EXPECT_EQ(PrefData::DailyCurrentDay(), 2);
}

}  // namespace
}  // namespace meta::test
