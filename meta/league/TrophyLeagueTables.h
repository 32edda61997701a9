#pragma once
// The trophy league's designer tables, each loaded on first use from its resource and checked row by
// row as it loads (every broken row is logged as an error naming the table, the row and the value; the
// table still loads, and each reader has a defined outcome for the broken row, given below):
//
//   "Database/Trophy League Bot"         TrophyLeagueBotTable, keyed by (rankGroup, botId): the bots of
//                                        each group and their activity plans
//   "Database/Trophy League Reward"      TrophyLeagueRewardTable, keyed by (rankGroup, rank): the reward
//                                        and group move of each final rank
//   "Database/Trophy League Rank Group"  TrophyLeagueRankGroupTable, keyed by rankGroup: name, cup, colour
//
// A group's reward rows must cover ranks 1 to its bot count + 1 in table order: the list view pairs the
// i-th racer with the i-th reward row of the group, the claim reads the row by (group, rank).
//
// Main thread only. Each row keeps what it derives on first use (activity list, reward list, cup).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableOneId.h"
#include "data/tables/SoTableTwoId.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "meta/league/RankGroup.h"

namespace GameItemSystem {
class GameItemData;
}  // namespace GameItemSystem

namespace TrophyLeagueSystem {

// One bot of one rank group. A bot makes steps of (constantProgressMinute × competitiveProgressRequired
// LevelComplete) minutes from 00:00 UTC of each active day, at most competitiveProgressMaxLevel of them
// (at least one) and never past midnight, winning constantProgressTrophy per step (TrophyLeagueDI::
// CalculateBotProgressData).
struct TrophyLeagueBotRow {
    RankGroup rankGroup = RankGroup::Bronze;
    int32_t botId = 0;  // also the key of the bot's name in the league state
    int32_t competitiveProgressMaxLevel = 0;
    int32_t competitiveProgressRequiredLevelComplete = 0;
    int32_t competitiveProgressTrophy = 0;  // carried in the data; the league does not read it
    int32_t constantProgressMinute = 0;
    int32_t constantProgressTrophy = 0;
    // A JSON array of numbers, one per league day from the league's Monday on; 1 marks an active day.
    std::string dailyActivity;

    // `dailyActivity` read once: an entry is active when its number, truncated, is 1. A text that is not
    // an array of numbers reads as no active day (the load check logged it); so does a non-number entry.
    const std::vector<bool>& DailyActivity();
    // The length of one step in minutes (a 64-bit product, so it cannot overflow); a bot whose step is
    // not at least one minute makes no steps.
    int64_t StepMinutes() const;

    std::optional<std::vector<bool>> dailyActivityCached;
};
NIMBO_RECORD(TrophyLeagueBotRow, rankGroup, botId, competitiveProgressMaxLevel,
             competitiveProgressRequiredLevelComplete, competitiveProgressTrophy, constantProgressMinute,
             constantProgressTrophy, dailyActivity);

class TrophyLeagueBotTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableTwoId<TrophyLeagueBotTable, TrophyLeagueBotRow,
                                                                 RankGroup, int32_t> {
public:
    static constexpr std::string_view kMainPath = "Database/Trophy League Bot";

    std::string MainPath() const override { return std::string(kMainPath); }
    void GetRowId(const TrophyLeagueBotRow& row, RankGroup& id1, int32_t& id2) const override {
        id1 = row.rankGroup;
        id2 = row.botId;
    }
    engine::Ref<TrophyLeagueBotTable> LoadMain() override;

    // The bot rows of `group` in table order; a group without rows logs "Id1 not exist: <group>" and
    // gives none.
    static RowList BotRowsOf(RankGroup group);
    // Logs each broken row of `table`; the number of problems.
    static int CheckRows(TrophyLeagueBotTable& table);
};

// The outcome of one final rank in one group.
struct TrophyLeagueRewardRow {
    RankGroup rankGroup = RankGroup::Bronze;
    int32_t rank = 0;    // 1 for the best
    int32_t rankUp = 0;  // groups to move after the league: > 0 up, 0 stay, < 0 down
    int32_t coinRewardAmount = 0;     // 0 or less: none
    int32_t boosterRewardAmount = 0;  // 0 or less: none

    // Made once: an item "coin" of coinRewardAmount when above 0, then an item "booster_helicopter" of
    // boosterRewardAmount when above 0. An item the item table lacks is logged and left out.
    const std::vector<std::shared_ptr<GameItemSystem::GameItemData>>& ListReward();

    std::optional<std::vector<std::shared_ptr<GameItemSystem::GameItemData>>> listRewardCached;
};
NIMBO_RECORD(TrophyLeagueRewardRow, rankGroup, rank, rankUp, coinRewardAmount, boosterRewardAmount);

class TrophyLeagueRewardTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableTwoId<TrophyLeagueRewardTable, TrophyLeagueRewardRow,
                                                                 RankGroup, int32_t> {
public:
    static constexpr std::string_view kMainPath = "Database/Trophy League Reward";
    static constexpr std::string_view kCoinItemId = "coin";
    static constexpr std::string_view kBoosterItemId = "booster_helicopter";

    std::string MainPath() const override { return std::string(kMainPath); }
    void GetRowId(const TrophyLeagueRewardRow& row, RankGroup& id1, int32_t& id2) const override {
        id1 = row.rankGroup;
        id2 = row.rank;
    }
    engine::Ref<TrophyLeagueRewardTable> LoadMain() override;

    // The reward rows of `group` in table order (logged as "Id1 not exist: <group>" when none).
    static RowList RewardRowsOf(RankGroup group);
    // Logs each broken row of `table`, and each group of the bot table whose ranks 1 to its bot count + 1
    // are not the group's rows in order; the number of problems.
    static int CheckRows(TrophyLeagueRewardTable& table);
};

// The look of one rank group.
struct TrophyLeagueRankGroupRow {
    static constexpr std::string_view kCupIconFolder = "Database/Trophy League Rank Group/Cup Icon/";

    RankGroup rankGroup = RankGroup::Bronze;
    std::string name;
    std::string linkCupIcon;  // the cup picture's name inside kCupIconFolder
    engine::Color textColor = engine::Color::White();

    // The cup picture, loaded on first read and kept; a failed load logs and is tried again next time.
    engine::SpriteRef CupIcon();

    engine::SpriteRef cupIconCached;
};
NIMBO_RECORD(TrophyLeagueRankGroupRow, rankGroup, name, linkCupIcon, textColor);

class TrophyLeagueRankGroupTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<TrophyLeagueRankGroupTable,
                                                                 TrophyLeagueRankGroupRow, RankGroup> {
public:
    static constexpr std::string_view kMainPath = "Database/Trophy League Rank Group";

    std::string MainPath() const override { return std::string(kMainPath); }
    RankGroup GetRowId(const TrophyLeagueRankGroupRow& row) const override { return row.rankGroup; }
    engine::Ref<TrophyLeagueRankGroupTable> LoadMain() override;

    // The group's cup picture; none when the group has no row ("Cannot find row with id: <group>").
    static engine::SpriteRef GetCupIcon(RankGroup rankGroup);
    // Logs each group without a row and each row without a name or cup; the number of problems.
    static int CheckRows(TrophyLeagueRankGroupTable& table);
};

}  // namespace TrophyLeagueSystem
