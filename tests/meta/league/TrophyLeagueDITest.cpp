// The league's rules and saved state: the week in UTC, the automatic start, the unlock, bot growth, the
// standing list, the rank-group change, the claim, the multiplier and the manager's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/league/TrophyLeagueSystemManager.h"
#include "meta/money/MoneyDI.h"
#include "data/prefs/PrefData.h"
#include "tests/meta/league/LeagueFixture.h"

namespace meta::test {
namespace {

using Nimbo::RxSystem::SubscribeExtension;
using TrophyLeagueSystem::RacerType;
using TrophyLeagueSystem::RacingProgressData;
using TrophyLeagueSystem::TrophyLeagueSystemManager;

// Each test begins on the fixture's clock, Wednesday 16 December 2026 12:00 UTC with a local
// offset of +7 hours, so the league week around it is 14 to 21 December.
class TrophyLeagueDITest : public LeagueTest {
protected:
    // A bot without a standing records a failure and yields -1, a value none of the tests expects,
    // so the caller's comparison fails too and the empty optional is not dereferenced.
    static int Standing(TrophyLeagueSystem::TrophyLeagueBotRow& bot, const DateTime& at) {
        const auto standing = TrophyLeagueDI::CalculateBotProgressData(bot, at);
        EXPECT_TRUE(standing.has_value());
        return standing ? standing->trophy : -1;
    }
    // The tests use the manager right after this call, without a frame in between. The returned
    // reference can turn null later, when the component is destroyed.
    static engine::Ref<TrophyLeagueSystemManager> MakeManager() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Trophy League System Manager");
        return object->AddComponent<TrophyLeagueSystemManager>();
    }
    // What a stored date reads as text.
    static std::string Stored(std::string_view key) {
        // Reads the node's raw text instead of going through the date getters, so a test can pin
        // the saved format itself.
        return (*TrophyLeagueDI::TrophyLeagueNode())[key]->GetString();
    }
};

TEST_F(TrophyLeagueDITest, TheLeagueWeekIsMondayToMondayInUtcWhateverTheLocalClockSays) {
    struct Case {
        const char* what;
        DateTime utcNow;
        double localOffsetHours;
        DateTime start;
    };
    // In the fourth row the local clock shows Monday 21 December 05:00 (22:00 UTC plus 7), yet the
    // week still begins on the 14th. The fifth row is the reverse: local Sunday, but UTC Monday,
    // so the week begins on the 21st.
    const Case cases[] = {
        {"Sunday 23:59 belongs to the week begun six days before", Utc(2026, 12, 20, 23, 59), 0, Utc(2026, 12, 14)},
        {"Monday 00:00 starts at that very instant", Utc(2026, 12, 21), 0, Utc(2026, 12, 21)},
        {"mid-week", Utc(2026, 12, 17, 8, 30), 0, Utc(2026, 12, 14)},
        {"local Monday 05:00 is still UTC Sunday", Utc(2026, 12, 20, 22), 7, Utc(2026, 12, 14)},
        {"local Sunday 20:00 is already UTC Monday", Utc(2026, 12, 21, 1), -5, Utc(2026, 12, 21)},
        {"across a year's end", Utc(2027, 1, 2, 10), 9, Utc(2026, 12, 28)},
    };
    // The cases share one save, and the clock goes back between some of them, so each start must
    // overwrite the league the previous case left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUtcNow(c.utcNow);
        runtime::Clock::SetLocalOffset(TimeSpan::FromHours(c.localOffsetHours));
        // The start is computed from the clock alone, before any league of this case is stored;
        // the lines after it check that the stored league agrees.
        EXPECT_EQ(TrophyLeagueDI::CalculateLeagueStartTime(), c.start);
        TrophyLeagueDI::StartNewLeague();
        EXPECT_EQ(TrophyLeagueDI::LeagueStartTime(), c.start);
        EXPECT_EQ(TrophyLeagueDI::LeagueEndTime(), c.start.AddDays(7));
        EXPECT_EQ(Stored(TrophyLeagueDI::leagueStartTime_key), c.start.ToString("dd-MM-yyyy HH:mm:ss"));
        EXPECT_TRUE(TrophyLeagueDI::IsRacing());
    }

    // The league started on Sunday 23:59 ends one minute later.
    SetUtcNow(Utc(2027, 1, 3, 23, 59));
    // 3 January 2027 is a Sunday, so this league began on 28 December and ends on 4 January 00:00
    // UTC.
    TrophyLeagueDI::StartNewLeague();
    EXPECT_TRUE(TrophyLeagueDI::IsRacing());
    SetUtcNow(Utc(2027, 1, 4));
    // The end is exclusive: at the very instant of LeagueEndTime the league no longer runs.
    EXPECT_FALSE(TrophyLeagueDI::IsRacing());
}

TEST_F(TrophyLeagueDITest, TheFirstManagerStartsTheFirstLeagueEvenLockedAndNoLaterOne) {
    // A non-zero amount, so that the later check for 0 proves that the start of a league resets
    // the trophies.
    SetTrophies(40);
    EXPECT_FALSE(TrophyLeagueDI::IsRacing()) << "no league on a fresh save";
    EXPECT_FALSE(TrophyLeagueDI::NeedSeeResult());
    // The automatic start happens while the component is being added; no frame is stepped before
    // the checks below.
    const engine::Ref<TrophyLeagueSystemManager> manager = MakeManager();
    EXPECT_EQ(TrophyLeagueSystemManager::Instance(), manager.Get());
    EXPECT_FALSE(TrophyLeagueDI::IsFeatureUnlocked());
    EXPECT_TRUE(TrophyLeagueDI::IsRacing());
    EXPECT_TRUE(TrophyLeagueDI::NeedSeeResult());
    EXPECT_EQ(Trophies(), 0);
    EXPECT_TRUE(Logged("Start New Trophy League"));
    // The start gives a name to each bot row of the player's group, which is Bronze on a fresh
    // save.
    EXPECT_EQ(TrophyLeagueDI::ListBotName()->ChildCount(),
              static_cast<int>(TrophyLeagueSystem::TrophyLeagueBotTable::BotRowsOf(RankGroup::Bronze).size()));

    // A second manager goes at once; the week's end starts nothing by itself.
    const engine::Ref<TrophyLeagueSystemManager> second = MakeManager();
    // The second component needs a frame to be destroyed; after it the reference compares equal to
    // null, while Instance still points to the first.
    Frames(1);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(TrophyLeagueSystemManager::Instance(), manager.Get());
    // 24 December 12:00 is past the league's end on the 21st, so a league exists but has run out.
    SetUtcNow(UtcNow().AddDays(8));
    log.Clear();
    // The condition is that no league was started before, not that none is running. After the
    // first one, the next start comes from a claim.
    TrophyLeagueDI::StartNewLeague_IfEnough_Condition();
    EXPECT_FALSE(TrophyLeagueDI::IsRacing());
    EXPECT_FALSE(Logged("Start New Trophy League"));
}

TEST_F(TrophyLeagueDITest, TheLeagueAndTheMultiplierUnlockAtLevel1000) {
    // 999 and 1000 sit on both sides of the threshold, which the two features share.
    for (const auto& [level, unlocked] : std::vector<std::pair<int, bool>>{{0, false}, {999, false}, {1000, true}, {1500, true}}) {
        SetMaxLevelCompleted(level);
        EXPECT_EQ(TrophyLeagueDI::IsFeatureUnlocked(), unlocked) << level;
        EXPECT_EQ(TrophyLeagueDI::IsMultiTrophyFeatureUnlocked(), unlocked) << level;
    }
}

TEST_F(TrophyLeagueDITest, BotsGrowByClockStepsOfTheirActiveDays) {
    // The league start is the origin of the growth: the first entry of the activity list is Monday
    // 14 December, the second Tuesday, and so on.
    SetLeague(Utc(2026, 12, 14));
    NameBots({1});
    // Monday and Wednesday active, one step an hour, at most three steps, 10 trophies a step.
    auto bot = Bot(RankGroup::Bronze, 1, 3, 60, 10, "[1, 0, 1]");
    // Monday 02:30 holds two full hours, hence 20. By 03:00 the day's cap of three steps is
    // reached, and Tuesday adds nothing. Wednesday 02:00 gives 30 + 20 = 50. Days beyond the three
    // listed count as inactive, and the total stays at 60 after the league is over.
    const struct {
        DateTime at;
        int trophies;
    } worked[] = {
        {Utc(2026, 12, 14, 0, 59), 0},  {Utc(2026, 12, 14, 2, 30), 20}, {Utc(2026, 12, 14, 3), 30},
        {Utc(2026, 12, 15, 18), 30},    {Utc(2026, 12, 16, 2), 50},     {Utc(2026, 12, 16, 3), 60},
        {Utc(2026, 12, 20, 23, 59), 60}, {Utc(2027, 1, 30), 60},
    };
    for (const auto& w : worked) EXPECT_EQ(Standing(*bot, w.at), w.trophies) << w.at.ToString();

    // Ten-hour steps: 10:00 and 20:00; the third would pass midnight.
    auto longSteps = Bot(RankGroup::Bronze, 1, 5, 600, 10, "[1]");
    // 23:59 is 1439 minutes into the day, which holds two steps of 600. Five are allowed, but the
    // step count starts again each day and the remainder is not carried over.
    EXPECT_EQ(Standing(*longSteps, Utc(2026, 12, 14, 23, 59)), 20);
    // At most 0 steps still makes one a day.
    auto lazy = Bot(RankGroup::Bronze, 1, 0, 60, 10, "[1, 1]");
    // Two active days with one step each make 20, so the daily cap is taken as at least 1.
    EXPECT_EQ(Standing(*lazy, Utc(2026, 12, 20)), 20);
    // The 8th step of the league (Wednesday 02:00) pays 50 more.
    auto steady = Bot(RankGroup::Bronze, 1, 3, 60, 10, "[1, 1, 1]");
    // Three steps on Monday, three on Tuesday and one on Wednesday make 7, so 70. The 8th gives 80
    // + 50 = 130, and the 9th adds a plain 10. The earlier bot made only six steps in all and so
    // never met the bonus.
    EXPECT_EQ(Standing(*steady, Utc(2026, 12, 16, 1)), 70);
    EXPECT_EQ(Standing(*steady, Utc(2026, 12, 16, 2)), 130);
    EXPECT_EQ(Standing(*steady, Utc(2026, 12, 16, 3)), 140);
}

TEST_F(TrophyLeagueDITest, StandingsAreSortedStablyWithBotsAheadOnTies) {
    SetLeague(Utc(2026, 12, 14));
    // By noon each bot has reached its daily cap, so the standings are 10, 30, 10 and 20 for bots
    // 1 to 4. Bot 5 would lead with 90 if it were listed.
    SetUtcNow(Utc(2026, 12, 14, 12));
    NameBots({1, 2, 3, 4});
    InstallBots({Bot(RankGroup::Bronze, 1, 1, 60, 10, "[1]"), Bot(RankGroup::Bronze, 2, 3, 60, 10, "[1]"),
                 Bot(RankGroup::Bronze, 3, 1, 60, 10, "[1]"), Bot(RankGroup::Bronze, 4, 2, 60, 10, "[1]"),
                 Bot(RankGroup::Bronze, 5, 9, 60, 10, "[1]")});  // no name: left out
    // The list is generated anew on each call, so it reflects the trophies set just before.
    const auto names = [] {
        std::vector<std::string> out;
        for (const RacingProgressData& r : TrophyLeagueDI::GenerateListRacingProgressData()) out.push_back(r.racerName);
        return out;
    };
    SetTrophies(10);
    // Bots 1 and 3 and the player all have 10: the bots keep their table order and the player
    // comes after both.
    EXPECT_EQ(names(), (std::vector<std::string>{"Bot 2", "Bot 4", "Bot 1", "Bot 3", "You"}));
    EXPECT_EQ(TrophyLeagueDI::CalculatePlayerRank(), 5);
    // A bot row without a stored name is skipped with a log line that carries its id, rather than
    // failing the whole list.
    EXPECT_TRUE(Logged("Không tìm thấy data cho bot: 5"));
    SetTrophies(20);
    EXPECT_EQ(TrophyLeagueDI::CalculatePlayerRank(), 3) << "a tie with Bot 4 leaves the player below it";
    SetTrophies(0);
    EXPECT_EQ(TrophyLeagueDI::CalculatePlayerRank(), 5) << "every bot above 0, the player last";
    // One more than the best bot's 30, since an equal score would still leave the player second.
    SetTrophies(31);
    EXPECT_EQ(TrophyLeagueDI::CalculatePlayerRank(), 1);
}

TEST_F(TrophyLeagueDITest, TheRankGroupMovesByTheRewardRowOfTheFinalRank) {
    SetLeague(Utc(2026, 12, 14));
    // The league of 14 December ended nine hours earlier, so the rank used for the change is a
    // final one.
    SetUtcNow(Utc(2026, 12, 21, 9));
    int emitted = 0;
    const auto subscription =
        SubscribeExtension::Subscribe(TrophyLeagueDI::onPlayerRankGroupChanged(), [&emitted] { ++emitted; });
    // A row with rankUp 0 still emits although the group stays the same. A move past either end,
    // below Bronze or above Legend, changes nothing and does not emit.
    struct Case {
        RankGroup from;
        int rankUp;
        RankGroup to;
        bool emits;
    };
    const Case cases[] = {
        {RankGroup::Silver, 1, RankGroup::Gold, true},    {RankGroup::Gold, -1, RankGroup::Silver, true},
        {RankGroup::Gold, 0, RankGroup::Gold, true},      {RankGroup::Bronze, -1, RankGroup::Bronze, false},
        {RankGroup::Ruby, 1, RankGroup::Legend, true},    {RankGroup::Legend, 1, RankGroup::Legend, false},
    };
    // Without bots the player is alone and ranks 1, which is the rank of the single reward row
    // installed for each case.
    InstallBots({});
    for (const Case& c : cases) {
        SCOPED_TRACE(Nimbo::DataTableSystem::EnumName(c.from) + " " + std::to_string(c.rankUp));
        InstallRewards({Reward(c.from, 1, c.rankUp)});
        TrophyLeagueDI::SetPlayerRankGroup(c.from);
        // Cleared after the group is set up, so that only events from the change itself are
        // counted.
        emitted = 0;
        TrophyLeagueDI::ChangePlayerRankGroupAfterEndLeague();
        EXPECT_EQ(TrophyLeagueDI::PlayerRankGroup(), c.to);
        EXPECT_EQ(emitted, c.emits ? 1 : 0);
    }
    // The handler holds a reference to the local counter, so it must be detached before the test
    // returns.
    subscription->Dispose();
}

TEST_F(TrophyLeagueDITest, AClaimPaysOnceMovesTheGroupAndStartsTheNextLeague) {
    SetMaxLevelCompleted(1200);
    // This league ended on 14 December. At the claim on the 24th a whole further week has passed
    // without a league.
    SetLeague(Utc(2026, 12, 7));
    SetTrophies(500);
    SetUtcNow(Utc(2026, 12, 24, 10));  // two weeks on: the claim comes late
    PrefData::SetCash(100);
    ASSERT_FALSE(TrophyLeagueDI::IsRacing());
    // The rank is taken before the claim, because the claim resets the trophies and names the bots
    // of the new group.
    const int rank = TrophyLeagueDI::CalculatePlayerRank();
    ASSERT_EQ(rank, 1) << "500 trophies beat every Bronze bot of the shipped table";

    const auto claim = TrophyLeagueDI::ClaimLeagueReward(RankGroup::Bronze, rank);
    ASSERT_TRUE(claim.has_value());
    EXPECT_TRUE(claim->paid);
    EXPECT_EQ(claim->oldRankGroup, RankGroup::Bronze);
    EXPECT_EQ(claim->newRankGroup, RankGroup::Silver);
    // 100 held before plus a reward of 300. The tables are the shipped ones here, so a change to
    // their Bronze rank 1 row alters these numbers.
    EXPECT_EQ(PrefData::Cash(), 400);
    EXPECT_EQ(GameItemSystem::InventoryDI::GetAmount("booster_helicopter"), 3);
    // The next league takes the Monday of the current week, not the one that follows the old
    // league, which would be 14 December and already over.
    EXPECT_EQ(TrophyLeagueDI::LeagueStartTime(), Utc(2026, 12, 21)) << "the week of the claim";
    EXPECT_TRUE(TrophyLeagueDI::IsRacing());
    EXPECT_EQ(Trophies(), 0);
    // The names are drawn for Silver, so the group has to change before the new league is started.
    EXPECT_EQ(TrophyLeagueDI::ListBotName()->ChildCount(),
              static_cast<int>(TrophyLeagueSystem::TrophyLeagueBotTable::BotRowsOf(RankGroup::Silver).size()));

    // Never twice: the claim started a league.
    EXPECT_FALSE(TrophyLeagueDI::ClaimLeagueReward(RankGroup::Bronze, rank).has_value());
    // The refused second claim leaves the cash and the group as the first one set them; a running
    // league is what blocks it.
    EXPECT_EQ(PrefData::Cash(), 400);
    EXPECT_EQ(TrophyLeagueDI::PlayerRankGroup(), RankGroup::Silver);

    // A rank without a reward row pays nothing and the league still goes on.
    SetUtcNow(Utc(2027, 1, 5));
    log.Clear();
    // An empty result means that the claim was refused. A claim that goes through without a reward
    // row has a value with paid false, and it still starts the league of Monday 4 January.
    const auto missing = TrophyLeagueDI::ClaimLeagueReward(RankGroup::Silver, 99);
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->paid);
    EXPECT_TRUE(Logged("Id2 not exist: 99"));
    EXPECT_EQ(PrefData::Cash(), 400);
    EXPECT_EQ(TrophyLeagueDI::LeagueStartTime(), Utc(2027, 1, 4));
}

TEST_F(TrophyLeagueDITest, AClaimBeforeAnyLeagueIsRefused) {
    // With no league stored there is nothing that has ended, and the refusal must not start a
    // league as a successful claim does.
    EXPECT_FALSE(TrophyLeagueDI::ClaimLeagueReward(RankGroup::Bronze, 1).has_value());
    EXPECT_TRUE(Logged("Trophy League: no ended league to claim a reward for (rank 1); nothing is paid"));
    EXPECT_FALSE(TrophyLeagueDI::IsRacing());
}

TEST_F(TrophyLeagueDITest, TheMultiplierRunsFifteenMinutesOfLocalTime) {
    EXPECT_FALSE(TrophyLeagueDI::IsMultiTrophyRunning());
    EXPECT_EQ(TrophyLeagueDI::GetMultiTrophy(), 1.0f);
    // The multiplier's start is saved in local time, unlike the league's dates, which are in UTC.
    // The saved day is therefore already the 17th.
    SetUtcNow(Utc(2026, 12, 16, 23, 50));  // local (+7) 17 December 06:50
    TrophyLeagueDI::StartMultiTrophy();
    EXPECT_EQ(Stored(TrophyLeagueDI::startTimeMultiTrophy_key), "17-12-2026 06:50:00");
    EXPECT_TRUE(TrophyLeagueDI::IsMultiTrophyRunning());
    EXPECT_EQ(TrophyLeagueDI::GetMultiTrophy(), 2.0f);
    // Started at 23:50:00 UTC, the period ends at 00:05:00 on the next UTC day; the checks stand
    // one second on each side of it.
    SetUtcNow(Utc(2026, 12, 17, 0, 4, 59));
    EXPECT_TRUE(TrophyLeagueDI::IsMultiTrophyRunning());
    SetUtcNow(Utc(2026, 12, 17, 0, 5, 1));
    EXPECT_FALSE(TrophyLeagueDI::IsMultiTrophyRunning());
    EXPECT_EQ(TrophyLeagueDI::GetMultiTrophy(), 1.0f);
}

TEST_F(TrophyLeagueDITest, TheManagerTellsTheMultipliersEndAndUnlockWithinASecond) {
    int ends = 0;
    int unlocks = 0;
    const auto end = SubscribeExtension::Subscribe(TrophyLeagueDI::onEndMultiTrophy(), [&ends] { ++ends; });
    const auto unlock = SubscribeExtension::Subscribe(TrophyLeagueDI::onUnlockMultiTrophyFeature(), [&unlocks] { ++unlocks; });
    // A period that ended while the app was closed is not told.
    SetUtcNow(Utc(2026, 12, 16, 8));
    // This period is over at 08:15, 45 minutes before the manager exists. The manager reports a
    // change from running to ended that it has seen itself.
    TrophyLeagueDI::StartMultiTrophy();
    SetUtcNow(Utc(2026, 12, 16, 9));
    ASSERT_NE(MakeManager(), nullptr);
    Advance(2.0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(unlocks, 0);

    // Advance leaves the clock at a fraction of a second. A start saved without that fraction
    // would read as earlier, and the end could then come before the half second of margin below.
    SetUtcNow(Utc(2026, 12, 16, 9, 0, 10));  // whole seconds: the start is saved without its fraction
    TrophyLeagueDI::StartMultiTrophy();
    // Half a second before the end nothing may be told. The next 1.5 seconds go one second past
    // it, enough for a manager that looks about once a second.
    Advance(15 * 60 - 0.5);
    EXPECT_EQ(ends, 0);
    Advance(1.5);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Logged("On End Multi Trophy"));
    SetMaxLevelCompleted(1000);
    // Slightly over a second, so that one check falls after the level was set.
    Advance(1.05);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(Logged("On Unlock Multi Trophy Feature"));
    // Several further checks pass here; each event must be told once, not again while its state
    // lasts.
    Advance(5.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(unlocks, 1);
    end->Dispose();
    unlock->Dispose();
}

TEST_F(TrophyLeagueDITest, ALeagueWrittenByOneRunIsReadAWeekLaterByTheNext) {
    SetUtcNow(Utc(2026, 12, 16, 12));
    (void)MakeManager();
    // Set after the manager was made, because the league it starts puts the trophies back to 0.
    SetTrophies(70);
    const DateTime start = TrophyLeagueDI::LeagueStartTime();
    // Bot names are saved with the league. Comparing one after the restart shows that it is read
    // back and not drawn again.
    const std::string firstBot = (*TrophyLeagueDI::ListBotName())["1"]->GetString();
    Restart();

    // Two days after the end on 21 December, so the second run finds a finished league whose
    // result is still to be claimed.
    SetUtcNow(Utc(2026, 12, 23, 12));
    SetMaxLevelCompleted(1000);
    EXPECT_EQ(TrophyLeagueDI::LeagueStartTime(), start);
    EXPECT_EQ((*TrophyLeagueDI::ListBotName())["1"]->GetString(), firstBot);
    EXPECT_EQ(Trophies(), 70) << "the final week's trophies stay until the next start";
    EXPECT_FALSE(TrophyLeagueDI::IsRacing());
    (void)MakeManager();
    EXPECT_FALSE(TrophyLeagueDI::IsRacing()) << "the automatic start runs only for the first league";
    // Group and rank both come from the saved state, as the second run knows nothing else of the
    // old league.
    const auto claim = TrophyLeagueDI::ClaimLeagueReward(TrophyLeagueDI::PlayerRankGroup(),
                                                         TrophyLeagueDI::CalculatePlayerRank());
    ASSERT_TRUE(claim.has_value());
    EXPECT_TRUE(TrophyLeagueDI::IsRacing());
    EXPECT_EQ(TrophyLeagueDI::LeagueStartTime(), Utc(2026, 12, 21));
    EXPECT_EQ(Trophies(), 0);
}

TEST_F(TrophyLeagueDITest, DamagedValuesAreLoggedAndReadAsNone) {
    (*TrophyLeagueDI::TrophyLeagueNode())["leagueEndTime"]->SetString("next monday");
    (*TrophyLeagueDI::PlayerDataNode())["rankGroup"]->SetInt(42);
    // An unreadable end counts as no date, which also makes IsRacing false instead of leaving a
    // league without an end.
    EXPECT_EQ(TrophyLeagueDI::LeagueEndTime(), DateTime::MinValue);
    EXPECT_FALSE(TrophyLeagueDI::IsRacing());
    EXPECT_TRUE(Logged("Trophy League: \"trophyLeague/leagueEndTime\" holds \"next monday\", which is not a date; it reads as none"));
    EXPECT_EQ(TrophyLeagueDI::PlayerRankGroup(), RankGroup::Bronze);
    EXPECT_TRUE(Logged("Trophy League: the stored rank group 42 is not a group; it reads as Bronze"));

    // Refused values are not written back: the next run reads a fresh install's, without a line.
    (*TrophyLeagueDI::PlayerDataNode())["rankGroup"]->SetBigInt(runtime::BigInteger::Pow(runtime::BigInteger(10), 300));
    // 10 to the power of 300 does not fit in an int; the read must fall back to Bronze, as for 42,
    // and not fail on the conversion.
    EXPECT_EQ(TrophyLeagueDI::PlayerRankGroup(), RankGroup::Bronze);
    (*TrophyLeagueDI::TrophyLeagueNode())["needSeeResult"]->SetString("maybe");
    EXPECT_FALSE(TrophyLeagueDI::NeedSeeResult());
    Restart();
    log.Clear();
    EXPECT_EQ(TrophyLeagueDI::LeagueEndTime(), DateTime::MinValue);
    EXPECT_EQ(TrophyLeagueDI::PlayerRankGroup(), RankGroup::Bronze);
    EXPECT_FALSE(TrophyLeagueDI::NeedSeeResult());
    // Only errors and exceptions are counted, so other kinds of lines may appear during the clean
    // reads.
    EXPECT_EQ(log.CountKind(engine::LogKind::Error) + log.CountKind(engine::LogKind::Exception), 0u) << log.Dump();
}

// Wednesday 4 June 2031 gives a league from 2 to 9 June. Seen from December 2026, such an end
// would otherwise keep a league running for years.
TEST_F(TrophyLeagueDITest, ALeagueOrMultiplierStartedUnderAClockYearsAheadIsForgotten) {
    SetUtcNow(Utc(2031, 6, 4, 12));
    TrophyLeagueDI::StartNewLeague();
    // Clock::Now is used because the multiplier's start is kept in local time.
    TrophyLeagueDI::SetStartTimeMultiTrophy(runtime::Clock::Now());
    Restart();

    SetUtcNow(Utc(2026, 12, 16, 12));  // the clock right again
    EXPECT_FALSE(TrophyLeagueDI::IsRacing()) << "no league waits for a day years ahead";
    EXPECT_TRUE(Logged("Saved state: \"trophyLeague/leagueEndTime\" is 09-06-2031 00:00:00, further ahead of now "
                       "than a league lasts: taken as a clock error"));
    EXPECT_FALSE(TrophyLeagueDI::NeedSeeResult());
    // The start is allowed although a league was once saved: the forgotten one counts as none. An
    // ordinary ended league would block it.
    TrophyLeagueDI::StartNewLeague_IfEnough_Condition();
    EXPECT_TRUE(TrophyLeagueDI::IsRacing());
    EXPECT_EQ(TrophyLeagueDI::LeagueStartTime(), Utc(2026, 12, 14));
    EXPECT_EQ(TrophyLeagueDI::GetMultiTrophy(), 1.0f) << "nor a multiplier";
}

}  // namespace
}  // namespace meta::test
