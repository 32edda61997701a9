// The league's four tables: the shipped rows hold together, broken rows get a clear line and a defined
// outcome, the reward lists, the activity plans and the name draw.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "meta/items/GameItemData.h"
#include "tests/meta/league/LeagueFixture.h"

namespace meta::test {
namespace {

using BotNameSystem::BotNameTable;
using TrophyLeagueSystem::TrophyLeagueBotTable;
using TrophyLeagueSystem::TrophyLeagueRankGroupTable;
using TrophyLeagueSystem::TrophyLeagueRewardTable;

// Loads the league's tables from the shipped files or from JSON given in the test, and checks the
// rows, the logged lines and what the league makes of them. A replaced table has to be registered
// before its rows are asked for, since the first read loads and checks it. The main tables, the
// registered assets and the saved league are shared statics, so a table registered early in a test
// also shapes later checks in it. Tests that draw names seed the random generator first.
class TrophyLeagueTablesTest : public LeagueTest {
protected:
    // A table of class T read from `json` as if it were its shipped file (checked as it loads).
    template <class T>
    static void Register(const std::string& json) {
        // The JSON is captured by value because the factory runs later, when the table is first
        // asked for, and the caller's string may be gone by then.
        engine::Resources::RegisterAsset(std::string(T::kMainPath), [json] {
            auto table = std::make_unique<T>();
            // Reading must succeed even for rows with bad values: such rows are reported in the
            // log and kept, not refused with the whole file.
            EXPECT_TRUE(table->ReadTableFileI(json));
            return table;
        });
        // Clearing the main table makes the next access load the asset registered above; a table
        // loaded earlier would otherwise stay in use.
        T::SetMain({});
    }
    // Builds a name table in memory without going through the file reader. Repeated names stay as
    // separate rows, which the draw tests rely on.
    static engine::Ref<BotNameTable> Names(const std::vector<std::string>& names) {
        engine::Ref<BotNameTable> table = engine::DataAsset::Create<BotNameTable>();
        BotNameTable::RowList rows;
        for (const std::string& name : names) rows.push_back(std::make_shared<BotNameSystem::BotNameRow>(BotNameSystem::BotNameRow{name}));
        table->SetListRowI(std::move(rows));
        return table;
    }
};

TEST_F(TrophyLeagueTablesTest, TheShippedTablesHoldTogether) {
    (void)TrophyLeagueBotTable::Rows();
    (void)TrophyLeagueRewardTable::Rows();
    (void)TrophyLeagueRankGroupTable::Rows();
    (void)BotNameTable::Rows();
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 0u) << ::testing::PrintToString(log.Texts());

    // The set drops repeats, so the minimum of 100 applies to distinct names and not to rows.
    std::set<std::string> names;
    for (const auto& row : BotNameTable::Rows()) names.insert(row->lastName);
    EXPECT_GE(names.size(), 100u);
    for (int g = 0; g < TrophyLeagueSystem::kRankGroupCount; ++g) {
        // The cast relies on the rank groups being numbered from 0 without gaps.
        const auto group = static_cast<RankGroup>(g);
        SCOPED_TRACE(Nimbo::DataTableSystem::EnumName(group));
        const auto bots = TrophyLeagueBotTable::BotRowsOf(group);
        ASSERT_FALSE(bots.empty());
        for (const auto& bot : bots) {
            // One entry for each day of the week a league lasts.
            EXPECT_EQ(bot->DailyActivity().size(), 7u);
            // The minutes of one step times the highest level must fit into 1440. A step of 60 x 1
            // minutes with 3 levels, for example, takes 180.
            EXPECT_LE(bot->StepMinutes() * bot->competitiveProgressMaxLevel, 24 * 60) << "a day's steps fit the day";
        }
        const auto rewards = TrophyLeagueRewardTable::RewardRowsOf(group);
        // The player takes a place among the bots, so a group needs one reward row more than it
        // has bots.
        ASSERT_EQ(rewards.size(), bots.size() + 1);
        EXPECT_GT(rewards.front()->coinRewardAmount, rewards.back()->coinRewardAmount);
        // First place moves up one group except in the highest group, and last place moves down
        // one except in the lowest, because there is no group beyond them.
        EXPECT_EQ(rewards.front()->rankUp, g == TrophyLeagueSystem::kRankGroupCount - 1 ? 0 : 1);
        EXPECT_EQ(rewards.back()->rankUp, g == 0 ? 0 : -1);
        EXPECT_NE(TrophyLeagueRankGroupTable::GetCupIcon(group), nullptr);
    }
    // Counted a second time because the lookups in the loop could have logged errors of their own
    // after the tables were loaded.
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(TrophyLeagueTablesTest, BrokenRowsAreNamedAndHaveADefinedOutcome) {
    // The first bot's step lasts 0 x 5 = 0 minutes with a huge level limit, so counting steps one
    // by one would not get anywhere. The second bot's steps are sound, but its activity text lacks
    // the brackets of a JSON array.
    Register<TrophyLeagueBotTable>(R"({"rows": [
        {"rankGroup": "Gold", "botId": 1, "competitiveProgressMaxLevel": 2147483647, "constantProgressMinute": 0,
         "competitiveProgressRequiredLevelComplete": 5, "constantProgressTrophy": 10, "dailyActivity": "[1]"},
        {"rankGroup": "Gold", "botId": 2, "competitiveProgressMaxLevel": 3, "constantProgressMinute": 60,
         "competitiveProgressRequiredLevelComplete": 1, "constantProgressTrophy": 10, "dailyActivity": "1,0,1"}]})");
    // Both faulty rows stay in the table, so a bad row does not change the size of its group.
    const auto bots = TrophyLeagueBotTable::BotRowsOf(RankGroup::Gold);
    ASSERT_EQ(bots.size(), 2u);
    EXPECT_TRUE(Logged("Table \"Database/Trophy League Bot\": rows[0] (Gold, bot 1): a step of constantProgressMinute 0 x "
                       "competitiveProgressRequiredLevelComplete 5 minutes is not at least one minute; the bot makes no steps"));
    EXPECT_TRUE(Logged("Table \"Database/Trophy League Bot\": rows[1] (Gold, bot 2): dailyActivity \"1,0,1\" is not a "
                       "JSON array of numbers; the bot is idle every day"));
    // Progress is asked for on 20 December, six days into this league, so zero trophies come from
    // the broken rows and not from a lack of time.
    SetLeague(Utc(2026, 12, 14));
    NameBots({1, 2});
    // Neither bot grows, and the broken step cannot spin through billions of steps.
    for (const auto& bot : bots)
        EXPECT_EQ(TrophyLeagueDI::CalculateBotProgressData(*bot, Utc(2026, 12, 20))->trophy, 0);

    // The bots above, a reward table without rank 2 of Gold, and a rank-group table without Legend.
    Register<TrophyLeagueRewardTable>(R"({"rows": [{"rankGroup": "Gold", "rank": 1}, {"rankGroup": "Gold", "rank": 3}]})");
    (void)TrophyLeagueRewardTable::Rows();
    // The expected number of ranks comes from the bot table registered above: two Gold bots and
    // the player make three, and rank 2 has no row.
    EXPECT_TRUE(Logged("Table \"Database/Trophy League Reward\": the rows of Gold are not ranks 1 to 3 in order (2 bots "
                       "and the player); a rank without a row pays nothing and moves no group"));
    Register<TrophyLeagueRankGroupTable>(R"({"rows": [{"rankGroup": "Bronze", "name": "Bronze", "linkCupIcon": ""}]})");
    (void)TrophyLeagueRankGroupTable::Rows();
    EXPECT_TRUE(Logged("Table \"Database/Trophy League Rank Group\": rows[0] (Bronze): linkCupIcon is empty"));
    // Only Bronze has a row in this table, so Legend is among the groups reported as absent.
    EXPECT_TRUE(Logged("Table \"Database/Trophy League Rank Group\": no row for Legend"));
    Register<BotNameTable>(R"({"rows": [{"lastName": "Kim"}, {"lastName": ""}, {"lastName": "Kim"}]})");
    (void)BotNameTable::Rows();
    EXPECT_TRUE(Logged("Table \"Database/Bot Name\": rows[1]: the name is empty and is never drawn"));
    EXPECT_TRUE(Logged("Table \"Database/Bot Name\": rows[2]: \"Kim\" is listed before; it counts once"));
}

TEST_F(TrophyLeagueTablesTest, ActivityEntriesAreActiveWhenTheirNumberTruncatesToOne) {
    // The fraction is cut off before the comparison with one, so 1.9 counts as active. Being
    // non-zero is not enough: 2 and -1 are both idle.
    auto bot = Bot(RankGroup::Bronze, 1, 1, 60, 10, "[1, 0, 1.0, 2, 1.9, -1]");
    EXPECT_EQ(bot->DailyActivity(), (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(TrophyLeagueTablesTest, ARewardListHoldsCoinsThenBoostersWhenAboveZero) {
    auto both = Reward(RankGroup::Gold, 1, 1, 300, 2);
    ASSERT_EQ(both->ListReward().size(), 2u);
    EXPECT_EQ(both->ListReward()[0]->id, "coin");
    EXPECT_EQ(both->ListReward()[0]->Amount(), 300);
    EXPECT_EQ(both->ListReward()[1]->id, "booster_helicopter");
    EXPECT_EQ(both->ListReward()[1]->Amount(), 2);
    // The addresses are compared, so a second call has to return the very same list and not an
    // equal copy.
    EXPECT_EQ(&both->ListReward(), &both->ListReward()) << "made once";
    EXPECT_TRUE(Reward(RankGroup::Gold, 2, 0, 0, 0)->ListReward().empty());
    // Negative amounts are treated like zero and give no entry at all.
    EXPECT_TRUE(Reward(RankGroup::Gold, 3, 0, -5, -1)->ListReward().empty());
}

TEST_F(TrophyLeagueTablesTest, TheNameDrawGivesDistinctNamesOrFails) {
    engine::Random::InitState(7);
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back("Name " + std::to_string(i));
    const engine::Ref<BotNameTable> table = Names(ten);
    // Nine of ten names is close enough to the whole table for the draw to log its slow-draw
    // warning, yet it must still finish without repeats.
    const std::vector<std::string> nine = BotNameTable::GetRandomListLastNameI(*table, 9);
    EXPECT_EQ(nine.size(), 9u);
    EXPECT_EQ(std::set<std::string>(nine.begin(), nine.end()).size(), 9u);
    EXPECT_TRUE(Logged(BotNameTable::kSlowDrawWarning));
    // EXPECT_THROW checks only the type, so the inner try compares the message and then throws the
    // same exception on for the macro to see.
    EXPECT_THROW(
        {
            try {
                (void)BotNameTable::GetRandomListLastNameI(*table, 11);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), BotNameTable::kNotEnoughNames);
                throw;
            }
        },
        std::runtime_error);
    // Five rows but three distinct names can never give four: a failure, not an endless draw.
    EXPECT_THROW((void)BotNameTable::GetRandomListLastNameI(*Names({"A", "B", "A", "C", "B"}), 4), std::runtime_error);
    // The limit is the number of distinct names: the same five rows that fail for four names are
    // enough for three.
    EXPECT_EQ(BotNameTable::GetRandomListLastNameI(*Names({"A", "B", "A", "C", "B"}), 3).size(), 3u);
}

TEST_F(TrophyLeagueTablesTest, ALeagueStartGivesTheGroupsBotsDistinctNamesInTableOrder) {
    engine::Random::InitState(11);
    // Two bots belong to the player's group and one to another, so exactly two names are expected
    // after the start, stored under the bot ids 4 and 9.
    InstallBots({Bot(RankGroup::Silver, 4, 1, 60, 10, "[1]"), Bot(RankGroup::Silver, 9, 1, 60, 10, "[1]"),
                 Bot(RankGroup::Gold, 1, 1, 60, 10, "[1]")});
    TrophyLeagueDI::SetPlayerRankGroup(RankGroup::Silver);
    (*TrophyLeagueDI::ListBotName())["77"]->SetString("Old");
    TrophyLeagueDI::StartNewLeague();
    const auto names = TrophyLeagueDI::ListBotName();
    ASSERT_EQ(names->ChildCount(), 2);
    // The entry for bot 77 was put in before the start, so its absence shows that a new league
    // clears the old names instead of adding to them.
    EXPECT_FALSE(names->HasChild("77"));
    const std::string four = (*names)["4"]->GetString();
    const std::string nine = (*names)["9"]->GetString();
    EXPECT_FALSE(four.empty());
    EXPECT_NE(four, nine);

    // With too few names the league still starts, without bot names (logged).
    BotNameTable::SetMain(Names({"Solo"}));
    // Two Silver bots need two names and the table has one. The failed draw is logged as an
    // exception and does not leave StartNewLeague, and the names of the league before are gone as
    // well.
    TrophyLeagueDI::StartNewLeague();
    EXPECT_EQ(TrophyLeagueDI::ListBotName()->ChildCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Exception, BotNameTable::kNotEnoughNames));
    EXPECT_TRUE(TrophyLeagueDI::IsRacing());
}

}  // namespace
}  // namespace meta::test
