/*
 * Loads the league's bot, reward and rank-group tables and turns their raw row fields into usable
 * values. Each LoadMain runs CheckRows over the fresh table; problems are logged and counted, yet
 * the table is still returned, so readers must cope with flawed rows. Parsed activity, reward
 * items and cup pictures are worked out on first use and cached in the row. The reward check also
 * reads the bot table, since the number of bots decides how many ranks a group needs.
 */
#include "meta/league/TrophyLeagueTables.h"

#include <cmath>
#include <exception>
#include <map>
#include <string_view>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "meta/common/IconSprites.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemTable.h"
#include "runtime/Json.h"

namespace TrophyLeagueSystem {

namespace {

using Nimbo::DataTableSystem::EnumName;

std::string BotLabel(std::string_view table, size_t index, const TrophyLeagueBotRow& row) {
    return engine::Concat({"Table \"", table, "\": rows[", std::to_string(index), "] (", EnumName(row.rankGroup),
                           ", bot ", std::to_string(row.botId), ")"});
}

// The entries of an activity text, or none when it is not an array of numbers.
std::optional<std::vector<bool>> ParseActivity(std::string_view text) {
    // All or nothing: one entry that is not a finite number rejects the whole text, so the days
    // cannot shift against their positions.
    const std::optional<runtime::Json> document = runtime::Json::Parse(text);
    if (!document || !document->IsArray()) return std::nullopt;
    std::vector<bool> days;
    days.reserve(document->Size());
    for (const runtime::Json& entry : document->Items()) {
        const std::optional<double> number = entry.TryDouble();
        if (!number || !std::isfinite(*number)) return std::nullopt;
        // Fractions are cut off before the comparison: [1, 0, 1.9, 2] gives active, idle, active,
        // idle, because 1.9 becomes 1 while 2 is not 1.
        days.push_back(std::trunc(*number) == 1.0);
    }
    return days;
}

}  // namespace

// ---- bots ----

const std::vector<bool>& TrophyLeagueBotRow::DailyActivity() {
    // Unreadable text is cached as an empty list, so it is parsed once and not again at every
    // call. A later change to dailyActivity has no effect while the cache is filled.
    if (!dailyActivityCached) dailyActivityCached = ParseActivity(dailyActivity).value_or(std::vector<bool>{});
    return *dailyActivityCached;
}

int64_t TrophyLeagueBotRow::StepMinutes() const {
    // Widened before multiplying, so large table values do not overflow: 100000 x 50000 is
    // 5000000000, more than 32 bits hold.
    return static_cast<int64_t>(constantProgressMinute) * competitiveProgressRequiredLevelComplete;
}

engine::Ref<TrophyLeagueBotTable> TrophyLeagueBotTable::LoadMain() {
    engine::Ref<TrophyLeagueBotTable> table = SoTableTwoId::LoadMain();
    if (table) (void)CheckRows(*table);
    return table;
}

TrophyLeagueBotTable::RowList TrophyLeagueBotTable::BotRowsOf(RankGroup group) {
    // A group without rows becomes an empty list, so callers can loop over the result without
    // testing it.
    return GetListRowByIdWithLog(group).value_or(RowList{});
}

// Returns the number of problems, not of bad rows, as one row can fail several tests. It reads the
// table passed in because LoadMain calls it before handing that table out.
int TrophyLeagueBotTable::CheckRows(TrophyLeagueBotTable& table) {
    int problems = 0;
    const auto report = [&problems](const std::string& line) {
        engine::Log::Error(line);
        ++problems;
    };
    const RowList& rows = table.RowsI();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TrophyLeagueBotRow& row = *rows[i];
        const std::string label = BotLabel(kMainPath, i, row);
        if (!IsRankGroup(static_cast<int64_t>(row.rankGroup)))
            report(label + ": rankGroup is not a rank group (Bronze to Legend)");
        if (!ParseActivity(row.dailyActivity))
            report(label + ": dailyActivity \"" + row.dailyActivity +
                   "\" is not a JSON array of numbers; the bot is idle every day");
        // Catches zero as well as negative steps: 30 minutes x 0 levels is 0 and is reported,
        // while 1 x 1 passes.
        if (row.StepMinutes() < 1)
            report(label + ": a step of constantProgressMinute " + std::to_string(row.constantProgressMinute) +
                   " x competitiveProgressRequiredLevelComplete " +
                   std::to_string(row.competitiveProgressRequiredLevelComplete) +
                   " minutes is not at least one minute; the bot makes no steps");
        if (row.constantProgressTrophy < 0)
            report(label + ": constantProgressTrophy " + std::to_string(row.constantProgressTrophy) +
                   " is negative");
    }
    return problems;
}

// ---- rewards ----

const std::vector<std::shared_ptr<GameItemSystem::GameItemData>>& TrophyLeagueRewardRow::ListReward() {
    // The items are built once and shared: every caller gets the same GameItemData objects, so
    // changing an amount on one would show up in later calls. Copy an item before altering it.
    if (listRewardCached) return *listRewardCached;
    std::vector<std::shared_ptr<GameItemSystem::GameItemData>> list;
    const auto add = [&list](std::string_view id, int32_t amount) {
        // An amount of zero or less means no such reward: 50 coins and 0 boosters give a list of
        // one item.
        if (amount <= 0) return;
        try {
            std::shared_ptr<GameItemSystem::GameItemData> item = GameItemSystem::GameItemTable::CreateDataInstance(id);
            item->SetAmount(static_cast<int64_t>(amount));
            list.push_back(std::move(item));
        } catch (...) {
            // An item that cannot be created is logged and left out, and the other is still added.
            // The shorter list is then cached, so the failed item is not tried again.
            engine::Log::Exception(std::current_exception());
        }
    };
    add(TrophyLeagueRewardTable::kCoinItemId, coinRewardAmount);
    add(TrophyLeagueRewardTable::kBoosterItemId, boosterRewardAmount);
    listRewardCached = std::move(list);
    return *listRewardCached;
}

engine::Ref<TrophyLeagueRewardTable> TrophyLeagueRewardTable::LoadMain() {
    engine::Ref<TrophyLeagueRewardTable> table = SoTableTwoId::LoadMain();
    if (table) (void)CheckRows(*table);
    return table;
}

TrophyLeagueRewardTable::RowList TrophyLeagueRewardTable::RewardRowsOf(RankGroup group) {
    return GetListRowByIdWithLog(group).value_or(RowList{});
}

// Tests the rows group by group against the racers expected there, because rewards are matched to
// racers by position in the table as well as by rank number.
int TrophyLeagueRewardTable::CheckRows(TrophyLeagueRewardTable& table) {
    int problems = 0;
    const auto report = [&problems](const std::string& line) {
        engine::Log::Error(line);
        ++problems;
    };
    const std::string prefix = engine::Concat({"Table \"", kMainPath, "\": "});
    std::map<int32_t, std::vector<int32_t>> ranksByGroup;  // in table order
    const RowList& rows = table.RowsI();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TrophyLeagueRewardRow& row = *rows[i];
        if (!IsRankGroup(static_cast<int64_t>(row.rankGroup))) {
            report(prefix + "rows[" + std::to_string(i) + "]: rankGroup is not a rank group (Bronze to Legend)");
            // A row with a bad group is left out of the rank lists, so it cannot upset the order
            // test of a real group.
            continue;
        }
        ranksByGroup[static_cast<int32_t>(row.rankGroup)].push_back(row.rank);
    }

    // Bot counts per group, from the bot table's rows.
    std::map<int32_t, int32_t> botsByGroup;
    for (const TrophyLeagueBotTable::RowRef& bot : TrophyLeagueBotTable::Rows())
        ++botsByGroup[static_cast<int32_t>(bot->rankGroup)];
    // Only groups that have bots are tested for rank order, as the racer count comes from the bot
    // rows.
    for (const auto& [group, bots] : botsByGroup) {
        if (!IsRankGroup(group)) continue;
        // The index operator creates an empty list for a group that has bots but no reward rows,
        // so that group fails the size test below and is reported.
        const std::vector<int32_t>& ranks = ranksByGroup[group];
        const int32_t racers = bots + 1;
        // With 4 bots there are 5 racers: ranks 1 2 3 4 5 pass, 1 2 4 3 5 fail at the third row,
        // and four rows fail on size. Rows beyond the fifth are not looked at. The size test also
        // keeps the loop inside the list.
        bool inOrder = static_cast<int32_t>(ranks.size()) >= racers;
        for (int32_t r = 0; inOrder && r < racers; ++r) inOrder = ranks[static_cast<size_t>(r)] == r + 1;
        if (!inOrder)
            report(prefix + "the rows of " + EnumName(static_cast<RankGroup>(group)) +
                   " are not ranks 1 to " + std::to_string(racers) + " in order (" + std::to_string(bots) +
                   " bots and the player); a rank without a row pays nothing and moves no group");
    }
    return problems;
}

// ---- rank groups ----

engine::SpriteRef TrophyLeagueRankGroupRow::CupIcon() {
    // A failed load leaves the cache empty, so each later call tries the picture again and logs
    // the miss again.
    if (!cupIconCached) {
        cupIconCached = Meta::IconSprites::Load(engine::Concat({kCupIconFolder, linkCupIcon}));
        if (!cupIconCached)
            engine::Log::Error(engine::Concat({"Trophy League: no cup picture at \"", kCupIconFolder, linkCupIcon,
                                               "\" for ", EnumName(rankGroup)}));
    }
    return cupIconCached;
}

engine::Ref<TrophyLeagueRankGroupTable> TrophyLeagueRankGroupTable::LoadMain() {
    engine::Ref<TrophyLeagueRankGroupTable> table = SoTableOneId::LoadMain();
    if (table) (void)CheckRows(*table);
    return table;
}

engine::SpriteRef TrophyLeagueRankGroupTable::GetCupIcon(RankGroup rankGroup) {
    const RowRef row = GetRowByIdWithLog(rankGroup);
    // Null can mean a missing row or a missing picture; callers have to test the result.
    return row ? row->CupIcon() : engine::SpriteRef{};
}

int TrophyLeagueRankGroupTable::CheckRows(TrophyLeagueRankGroupTable& table) {
    int problems = 0;
    const auto report = [&problems](const std::string& line) {
        engine::Log::Error(line);
        ++problems;
    };
    const std::string prefix = engine::Concat({"Table \"", kMainPath, "\": "});
    std::vector<bool> seen(kRankGroupCount, false);
    const RowList& rows = table.RowsI();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TrophyLeagueRankGroupRow& row = *rows[i];
        const std::string label = prefix + "rows[" + std::to_string(i) + "]";
        const auto group = static_cast<int64_t>(row.rankGroup);
        if (!IsRankGroup(group)) {
            report(label + ": rankGroup is not a rank group (Bronze to Legend)");
            // Skipping here also keeps a value outside the groups from being used as an index into
            // seen.
            continue;
        }
        seen[static_cast<size_t>(group)] = true;
        if (row.name.empty()) report(label + " (" + EnumName(row.rankGroup) + "): the name is empty");
        if (row.linkCupIcon.empty()) report(label + " (" + EnumName(row.rankGroup) + "): linkCupIcon is empty");
    }
    // Gaps can be told only after the whole table has been read, so missing groups are reported in
    // this second pass.
    for (int32_t g = 0; g < kRankGroupCount; ++g)
        if (!seen[static_cast<size_t>(g)]) report(prefix + "no row for " + EnumName(static_cast<RankGroup>(g)));
    return problems;
}

}  // namespace TrophyLeagueSystem
