// The weekly leaderboard's data: the 7-day reset (first launch, a week later, across a year's end), the
// rows generated from the score bands, the player's rank, the podium names, and the checks of the file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "meta/common/MetaAsset.h"
#include "meta/leaderboard/LeaderboardData.h"
#include "tests/meta/MetaDayFixture.h"

namespace meta::test {
namespace {

// The test fixture for the leaderboard. The score, the rank, the date of the last reset and the
// podium positions live in the saved preferences, the rows in the board object. A test therefore
// writes the preferences first and then calls LoadData, GenData or LoadMyRank to bring the board
// in line with them.
class LeaderboardDataTest : public MetaDayTest {
protected:
    // A fresh copy of the shipped data (each launch generates its rows anew).
    engine::Ref<LeaderboardData> Board() {
        engine::Ref<LeaderboardData> shipped = LeaderboardData::Load();
        EXPECT_NE(shipped, nullptr) << log.Dump();
        // Tests replace the rows, names and thresholds, so they get a copy; a failed load is
        // passed on as null, since there is nothing to copy.
        return shipped != nullptr ? engine::DataAsset::Copy(*shipped) : shipped;
    }
    // Stores the last reset as a year and a day of the year, the pair LoadData compares with the
    // clock.
    static void StoreReset(int year, int day) {
        PrefData::SetLeaderboardYearSave(year);
        PrefData::SetLeaderboardDaySave(day);
    }
};

TEST_F(LeaderboardDataTest, TheFirstLaunchResetsTheWeek) {
    PrefData::SetLeaderboardScore(4321);  // no reset date stored yet: the year reads 2023
    SetLocalNow(Day(2026, 40));
    engine::Ref<LeaderboardData> board = Board();
    board->LoadData();
    EXPECT_EQ(PrefData::LeaderboardCurrentRank(), 10000);
    EXPECT_EQ(PrefData::LeaderboardScore(), 0);
    EXPECT_EQ(board->MyRank.Point, 0);
    EXPECT_EQ(PrefData::LeaderboardYearSave(), 2026);
    EXPECT_EQ(PrefData::LeaderboardDaySave(), 40);
    // The day of the reset counts as a full day left, so the countdown starts at 7 and not at 6.
    EXPECT_EQ(board->GetRemainDay(), 7);
    for (const char* key : LeaderboardData::kTopKeys) {
        // The default of -1 is no valid position, so a key the reset did not write fails the next
        // check.
        const int position = engine::Preferences::GetInt(key, -1);
        EXPECT_GE(position, 0) << key;
        EXPECT_LT(position, static_cast<int>(board->defaultTopName.size())) << key;
    }
}

TEST_F(LeaderboardDataTest, TheWeekResetsSevenDayKeysAfterTheLastReset) {
    struct Case {
        const char* what;
        int resetYear, resetDay;
        runtime::DateTime launch;
        bool resets;
        int remainAfter;  // days left after the launch
    };
    // The two cases across the year's end show that a year counts as 366 day keys, also after 2025
    // with its 365 days. From day 364 to day 4 is 366 + 4 - 364 = 6 keys, which leaves 1; day 5
    // makes it 7 and starts a new week.
    const Case cases[] = {
        {"the same day", 2026, 40, Day(2026, 40), false, 7},
        {"six days later", 2026, 40, Day(2026, 46, 23), false, 1},
        {"seven days later", 2026, 40, Day(2026, 47, 0), true, 7},
        {"day 364, then day 4 of the next year", 2025, 364, Day(2026, 4), false, 1},
        {"day 364, then day 5 of the next year", 2025, 364, Day(2026, 5), true, 7},
        {"a clock set back within a week", 2026, 40, Day(2026, 35), false, 7},
        // A reset further ahead than a week cannot come from a right clock: a new week starts.
        {"a clock set back past a week", 2026, 40, Day(2026, 30), true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A launch that resets overwrites the date, the score and the rank, so all three are
        // stored again for each case.
        StoreReset(c.resetYear, c.resetDay);
        PrefData::SetLeaderboardScore(900);
        // Differs from the 10000 a reset writes, so a kept rank can be told from a reset one.
        PrefData::SetLeaderboardCurrentRank(10520);
        SetLocalNow(c.launch);
        engine::Ref<LeaderboardData> board = Board();
        board->LoadData();
        EXPECT_EQ(PrefData::LeaderboardScore(), c.resets ? 0 : 900);
        EXPECT_EQ(PrefData::LeaderboardCurrentRank(), c.resets ? 10000 : 10520);
        EXPECT_EQ(board->MyRank.Point, PrefData::LeaderboardScore());
        // With the clock five days before the reset, the days left stay at 7 and do not grow to
        // 12.
        EXPECT_EQ(board->GetRemainDay(), c.remainAfter);
    }
}

TEST_F(LeaderboardDataTest, RowsComeFromTheBandOfTheThresholdsTheScoreReaches) {
    struct Case {
        int score;
        int lowestRank, highestRank;  // the band's ranks
        bool firstRowAbove;           // the band holds places above the score
    };
    // Thresholds 500 1000 1500 2000 3000 4000 5000 6500 8000 10000 15000.
    const Case cases[] = {
        {0, 10000, 10999, true},    {499, 10000, 10999, false}, {500, 9000, 9999, true},
        {2500, 6000, 6999, true},   {9999, 1000, 1999, false},  {10000, 0, 899, true},
        {15000, 1, 99, true},       {1000000, 1, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        PrefData::SetLeaderboardScore(c.score);
        engine::Ref<LeaderboardData> board = Board();
        // GenData takes the score from PrefData, so it has to be stored before this call.
        board->GenData();
        for (size_t i = 0; i < board->Items.size(); ++i) {
            const LeaderboardItemData& row = board->Items[i];
            EXPECT_GE(row.Rank, c.lowestRank) << "row " << i;
            EXPECT_LE(row.Rank, c.highestRank) << "row " << i;
            EXPECT_FALSE(row.Name.empty()) << "row " << i;
            if (i > 0) {
                // Equal neighbours are allowed, as the best places of a band can share its highest
                // points.
                EXPECT_GE(row.Rank, board->Items[i - 1].Rank) << "best first";
                EXPECT_LE(row.Point, board->Items[i - 1].Point) << "best first";
            }
        }
        if (c.firstRowAbove) {
            EXPECT_GT(board->Items.front().Point, c.score) << "the first row is above the player";
        }
    }
}

TEST_F(LeaderboardDataTest, BandPointsRiseFromTheLastPlaceUpAndStopBelowTheBandsEnd) {
    // With the start and end values equal there is no room for steps: each place gets 70 itself,
    // neither raised by a distance nor lowered to EndValue - 1 = 69.
    LeaderboardGenUserInfo flat{.StartDistance = 3, .EndDistance = 9, .StartValue = 70, .EndValue = 70, .points = {}};
    flat.Gen(5);
    EXPECT_EQ(flat.Points(), (std::vector<int>{70, 70, 70, 70, 70}));

    // Points build up from the last place, each step drawn from StartDistance up to but not
    // including EndDistance: 2, 3 or 4 here. The last place already gets one step above
    // StartValue, so it lies between 102 and 104.
    LeaderboardGenUserInfo band{.StartDistance = 2, .EndDistance = 5, .StartValue = 100, .EndValue = 120, .points = {}};
    band.Gen(40);
    ASSERT_EQ(band.points.size(), 40u);
    EXPECT_GE(band.points.back(), 102);
    EXPECT_LE(band.points.back(), 104);
    for (size_t i = 0; i + 1 < band.points.size(); ++i) {
        const int step = band.points[i] - band.points[i + 1];
        // A place at the cap may be less than a full step above the next one, 119 over 118 or over
        // another 119, so its step is not checked.
        if (band.points[i] == 119) continue;  // capped: EndValue - 1
        EXPECT_GE(step, 2) << i;
        EXPECT_LE(step, 4) << i;
    }
    EXPECT_EQ(band.points.front(), 119) << "40 places of at least 2 pass the end: the best are capped";

    LeaderboardGenUserInfo fixed{.StartDistance = 6, .EndDistance = 6, .StartValue = 0, .EndValue = 1000, .points = {}};
    // Three steps of 6 from 0 give 6, 12 and 18, listed with the best first; the end at 1000 is
    // too far away to cap them.
    fixed.Gen(3);
    EXPECT_EQ(fixed.Points(), (std::vector<int>{18, 12, 6})) << "equal distances draw the distance itself";
}

TEST_F(LeaderboardDataTest, ThePlayerRanksAtTheFirstRowReachedAndBelowTheFirstRowUnlessFirst) {
    engine::Ref<LeaderboardData> board = Board();
    // Rows set by hand as name, rank and points, so the expected ranks do not depend on a random
    // draw.
    board->Items = {{"a", 1, 500}, {"b", 2, 400}, {"c", 3, 300}};
    struct Case {
        int score;
        int reach, rank;
    };
    // The rank is that of the first row whose points the score equals or passes: 450 misses 500
    // but passes 400, hence 2. A score below all the rows, such as 10, gets the rank of the last
    // one.
    const Case cases[] = {{600, 1, 1}, {500, 1, 1}, {450, 2, 2}, {300, 3, 3}, {10, 3, 3}};
    for (const Case& c : cases) {
        PrefData::SetLeaderboardScore(c.score);
        EXPECT_EQ(board->GetReachRank(c.score), c.reach) << c.score;
        // LoadMyRank reads the score from PrefData, whereas GetReachRank is given it.
        board->LoadMyRank();
        EXPECT_EQ(board->MyRank.Rank, c.rank) << c.score;
        EXPECT_EQ(board->MyRank.Point, c.score);
    }
    // Here the first row holds rank 6000 and not 1. A score of 950 passes its 900 points, but the
    // player is put at the second row's 6001, while 600 took rank 1 in the table above.
    board->Items = {{"a", 6000, 900}, {"b", 6001, 800}, {"c", 6002, 700}};
    PrefData::SetLeaderboardScore(950);
    board->LoadMyRank();
    EXPECT_EQ(board->MyRank.Rank, 6001) << "reaching the first row of a lower band keeps that row above";
}

TEST_F(LeaderboardDataTest, PodiumNamesShowThePlayerInItsPlaceAndMoveTheNamedPlayersDown) {
    engine::Ref<LeaderboardData> board = Board();
    board->defaultTopName = {"Ann", "Bo", "Cy"};
    // The keys store positions in defaultTopName, not the names themselves.
    engine::Preferences::SetInt("ltop1", 0);
    engine::Preferences::SetInt("ltop2", 1);
    engine::Preferences::SetInt("ltop3", 2);
    struct Case {
        int rank;
        const char *top1, *top2, *top3;
    };
    // Colours belong to the place, not to the name: Ann is yellow when first and plain when
    // second. At rank 1 the player pushes Ann and Bo down one place each and Cy off the podium; at
    // rank 2 Ann stays and only Bo moves.
    const Case cases[] = {
        {1, "<color=yellow>YOU</color>", "Ann", "<color=#C78571>Bo</color>"},
        {2, "<color=yellow>Ann</color>", "<color=yellow>YOU</color>", "<color=#C78571>Bo</color>"},
        {3, "<color=yellow>Ann</color>", "Bo", "<color=#C78571>YOU</color>"},
        {4, "<color=yellow>Ann</color>", "Bo", "<color=#C78571>Cy</color>"},
    };
    for (const Case& c : cases) {
        board->MyRank.Rank = c.rank;
        EXPECT_EQ(board->GetTop1Name(), c.top1) << c.rank;
        EXPECT_EQ(board->GetTop2Name(), c.top2) << c.rank;
        EXPECT_EQ(board->GetTop3Name(), c.top3) << c.rank;
        // GetRandomName gives the stored name of a place without making room for the player, so it
        // is the same for each rank.
        EXPECT_EQ(board->GetRandomName(2), "Bo");
    }
    // Position 9 lies past a list of three, so the name at position 0 is taken and the bad key is
    // logged.
    engine::Preferences::SetInt("ltop2", 9);
    EXPECT_EQ(board->GetRandomName(2), "Ann") << "a stored position past the list";
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "LeaderboardData: ltop2 = 9 names no podium name; the first one is shown"));
}

TEST_F(LeaderboardDataTest, TheWeeksPodiumNeverShowsOnePlayerTwice) {
    engine::Ref<LeaderboardData> board = Board();
    // The braces copy the three lists before the first round, so overwriting defaultTopName in the
    // loop does not affect them.
    for (const std::vector<std::string>& names :
         {board->defaultTopName, std::vector<std::string>{"Ann", "Bo", "Cy"}, std::vector<std::string>{"Ann", "Bo", "Cy", "Di"}}) {
        board->defaultTopName = names;
        std::set<std::vector<int>> seen;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            // Fixed seeds make each run draw the same podiums, and a failure can be repeated from
            // the seed in its message.
            engine::Random::InitState(seed);
            board->ChooseTopName();
            const std::vector<int> podium = {engine::Preferences::GetInt("ltop1", -1), engine::Preferences::GetInt("ltop2", -1),
                                             engine::Preferences::GetInt("ltop3", -1)};
            for (const int place : podium) {
                ASSERT_GE(place, 0);
                ASSERT_LT(place, static_cast<int>(names.size()));
            }
            ASSERT_NE(podium[0], podium[1]) << "seed " << seed;
            ASSERT_NE(podium[0], podium[2]) << "seed " << seed;
            ASSERT_NE(podium[1], podium[2]) << "seed " << seed;
            seen.insert(podium);
        }
        // A short list: every order of three of its names comes up (no place is left out of the draws).
        const size_t n = names.size();
        // Three names have 3 x 2 x 1 = 6 orders and four have 24, few enough for 200 draws to find
        // each one. Seven names would already have 210, more than there are draws.
        if (n <= 4) {
            EXPECT_EQ(seen.size(), n * (n - 1) * (n - 2)) << n << " names";
        }
    }
}

TEST_F(LeaderboardDataTest, AGenerationThatFailsLogsAndKeepsTheRows) {
    engine::Ref<LeaderboardData> board = Board();
    PrefData::SetLeaderboardScore(300);
    board->GenData();
    // Taken by value, so the second GenData cannot change the rows it is compared with.
    const std::vector<LeaderboardItemData> before = board->Items;
    board->miles.push_back(50000);  // one threshold more than the bands allow
    // 60000 reaches the added threshold too. That makes twelve reached, and with twelve bands
    // counted from 0 there is no band 12 to generate from.
    PrefData::SetLeaderboardScore(60000);
    board->GenData();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "Gen fail with "));
    // Fatal, because the loop below reads Items by the old size.
    ASSERT_EQ(board->Items.size(), before.size());
    // The scores 300 and 60000 lie at opposite ends of the bands, so rows generated for the second
    // would show different points.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(board->Items[i].Point, before[i].Point);
}

TEST_F(LeaderboardDataTest, AFileBreakingARuleIsRefused) {
    // The shipped file has to pass the same loading, which keeps the rules below from being
    // stricter than the real data.
    engine::Ref<LeaderboardData> shipped = LeaderboardData::Load();
    ASSERT_NE(shipped, nullptr);
    std::string error;
    EXPECT_EQ(Meta::MetaAssetFromJson<LeaderboardData>(R"({"Items": [{}, {}]})", &error), nullptr);
    EXPECT_EQ(error, "Items: at least 3 rows are shown");
    // Three empty rows satisfy the rule on rows, so the refusal comes from the number of bands.
    // Twelve are needed for eleven thresholds: one below the first and one from each threshold on.
    EXPECT_EQ(Meta::MetaAssetFromJson<LeaderboardData>(R"({"Items": [{}, {}, {}], "GenInfo": [{}]})", &error),
              nullptr);
    EXPECT_EQ(error, "GenInfo: 12 bands expected, 1 given");
}

}  // namespace
}  // namespace meta::test
