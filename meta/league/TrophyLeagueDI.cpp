/*
 * Runs the weekly league out of the save database: it starts a league, works out standings, pays
 * an ended league and times the trophy multiplier. Bot standings are not stored; they are
 * simulated again from the saved league start up to a given time, while the player's count comes
 * from the inventory. A claim pays, moves the rank group and then starts the next league, in that
 * order, because the start wipes the trophies and bot names the ranking needs. Reads also repair:
 * a getter may delete a damaged or impossible value, so the order of calls can matter.
 */
#include "meta/league/TrophyLeagueDI.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/rx/Subject.h"
#include "meta/items/GameItemData.h"
#include "meta/items/InventoryDI.h"
#include "meta/league/BotNameTable.h"
#include "meta/league/TrophyLeagueTables.h"
#include "meta/money/MoneyDI.h"
#include "meta/campaign/CampaignModeDI.h"
#include "runtime/Clock.h"
#include "runtime/Exceptions.h"
#include "runtime/TimeSpan.h"

namespace TrophyLeagueSystem {

namespace {

using Nimbo::SaveGameSystem::SaveGame;
using Nimbo::SaveGameSystem::SGNode;
using runtime::DateTime;
using runtime::TimeSpan;
using NodePtr = TrophyLeagueDI::NodePtr;
using Signal = Nimbo::RxSystem::Subject<>;

// Steps 8, 16, 24 and so on of a league pay this bonus on top of the bot's normal trophies for the
// step.
constexpr int32_t kBonusEveryNthStep = 8;
constexpr int64_t kBonusTrophies = 50;

// Built on first use, so a subscriber in another translation unit's static initialiser still finds
// a live subject. The three below work the same way.
const std::shared_ptr<Signal>& RankGroupChanged() {
    static const auto subject = std::make_shared<Signal>();
    return subject;
}
const std::shared_ptr<Signal>& StartMulti() {
    static const auto subject = std::make_shared<Signal>();
    return subject;
}
const std::shared_ptr<Signal>& EndMulti() {
    static const auto subject = std::make_shared<Signal>();
    return subject;
}
const std::shared_ptr<Signal>& UnlockMulti() {
    static const auto subject = std::make_shared<Signal>();
    return subject;
}

// The drop-ball campaign's highest completed level, read as the mode panel reads it; a damaged value is
// logged and locks the league rather than stopping the caller.
int32_t MaxLevelCompleted() {
    try {
        return CampaignModeSystem::CampaignModeDI::MaxLevelCompleted();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        return 0;
    }
}

// `time` + `ticks`, or none past the last date-time.
std::optional<DateTime> Later(const DateTime& time, int64_t ticks) {
    // Compares against the room left instead of adding first, so the sum cannot overflow. Callers
    // pass spans of zero or more; a negative one is not checked against the minimum date.
    if (ticks > DateTime::kMaxTicks - time.Ticks()) return std::nullopt;
    return time.AddTicks(ticks);
}

// A stored date of the league node; none, empty or not a date (logged) read as the minimum date-time.
DateTime ReadDate(std::string_view key) {
    NodePtr node;
    // TryGetChild is used because indexing creates a missing node, and a plain read should not
    // leave an empty date in the save.
    if (!TrophyLeagueDI::TrophyLeagueNode()->TryGetChild(key, node)) return DateTime::MinValue;
    try {
        return node->GetDateTime();
    } catch (const std::exception&) {
        std::string text;
        // The value may not be readable as text either. The inner try keeps the error message from
        // throwing out of the handler.
        try {
            text = node->GetString();
        } catch (...) {
            text = "?";
        }
        engine::Log::Error(engine::Concat({"Trophy League: \"", TrophyLeagueDI::trophyLeague_key, "/", key, "\" holds \"",
                                           text, "\", which is not a date; it reads as none"}));
        node->Delete();  // never written back: the node reads as a fresh install's
        return DateTime::MinValue;
    }
}

// The league's end, or none. An end further ahead of now than a league lasts comes from a wrong clock: it
// is logged, and the league it closed is forgotten (start, end and the result to see, as on a fresh
// install), so that a new league starts now and nothing waits for that far day.
DateTime ReadLeagueEnd() {
    const DateTime end = ReadDate(TrophyLeagueDI::leagueEndTime_key);
    // The limit is now plus seven days. A true end is at most that far off, since a league starts
    // on the Monday of the current week: on Wednesday 12:00 it is 4.5 days ahead. Exactly seven
    // days, at Monday 00:00, still passes.
    const std::optional<DateTime> latest =
        Later(TrophyLeagueDI::DateTimeUtcNow(), TrophyLeagueDI::RACE_DURATION_DAY * TimeSpan::kTicksPerDay);
    if (!latest || end <= *latest) return end;
    engine::Log::Error(engine::Concat({"Saved state: \"", TrophyLeagueDI::trophyLeague_key, "/",
                                       TrophyLeagueDI::leagueEndTime_key, "\" is ", end.ToString("dd-MM-yyyy HH:mm:ss"),
                                       ", further ahead of now than a league lasts: taken as a clock error"}));
    // The result flag goes together with the dates. Left behind, it would make the league look
    // ended and claimable, and StartNewLeague_IfEnough_Condition would refuse to start a new one.
    const NodePtr league = TrophyLeagueDI::TrophyLeagueNode();
    for (const std::string_view key :
         {TrophyLeagueDI::leagueStartTime_key, TrophyLeagueDI::leagueEndTime_key, TrophyLeagueDI::needSeeResult_key}) {
        NodePtr child;
        if (league->TryGetChild(key, child)) child->Delete();
    }
    return DateTime::MinValue;
}

void WriteDate(std::string_view key, const DateTime& value) {
    (*TrophyLeagueDI::TrophyLeagueNode())[key]->SetDateTime(value);
}

// Clamps instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a wrapped value would
// turn negative and sort the racer last.
int32_t SaturatedInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- nodes and saved values ----

NodePtr TrophyLeagueDI::TrophyLeagueNode() {
    return (*SaveGame::Default())[trophyLeague_key];
}

NodePtr TrophyLeagueDI::PlayerDataNode() {
    return (*TrophyLeagueNode())[playerData_key];
}

NodePtr TrophyLeagueDI::ListBotName() {
    return (*TrophyLeagueNode())[listBotName_key];
}

DateTime TrophyLeagueDI::LeagueStartTime() {
    return ReadDate(leagueStartTime_key);
}

void TrophyLeagueDI::SetLeagueStartTime(const DateTime& value) {
    WriteDate(leagueStartTime_key, value);
}

DateTime TrophyLeagueDI::LeagueEndTime() {
    return ReadLeagueEnd();
}

void TrophyLeagueDI::SetLeagueEndTime(const DateTime& value) {
    WriteDate(leagueEndTime_key, value);
}

bool TrophyLeagueDI::NeedSeeResult() {
    NodePtr node;
    if (!TrophyLeagueNode()->TryGetChild(needSeeResult_key, node)) return false;
    try {
        return node->GetBool(false);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        node->Delete();
        return false;
    }
}

void TrophyLeagueDI::SetNeedSeeResult(bool value) {
    (*TrophyLeagueNode())[needSeeResult_key]->SetBool(value);
}

RankGroup TrophyLeagueDI::PlayerRankGroup() {
    NodePtr node;
    if (!PlayerDataNode()->TryGetChild(rankGroup_key, node)) return RankGroup::Bronze;
    int32_t stored = 0;
    try {
        stored = node->GetInt(0);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        node->Delete();  // never written back
        return RankGroup::Bronze;
    }
    // The range test must come before the cast, because the group is used as a key into the bot
    // and reward tables.
    if (!IsRankGroup(stored)) {
        engine::Log::Error("Trophy League: the stored rank group " + std::to_string(stored) +
                           " is not a group; it reads as Bronze");
        node->Delete();
        return RankGroup::Bronze;
    }
    return static_cast<RankGroup>(stored);
}

void TrophyLeagueDI::SetPlayerRankGroup(RankGroup value) {
    (*PlayerDataNode())[rankGroup_key]->SetInt(static_cast<int32_t>(value));
}

DateTime TrophyLeagueDI::StartTimeMultiTrophy() {
    const DateTime start = ReadDate(startTimeMultiTrophy_key);
    // A period that starts further ahead than it lasts comes from a wrong clock: forgotten, as never run.
    const std::optional<DateTime> latest =
        Later(runtime::Clock::Now(), MULTI_TROPHY_DURATION_MINUTES * TimeSpan::kTicksPerMinute);
    // With 15 minutes of tolerance, a start of 12:00 read at 11:50 is kept (limit 12:05), but read
    // at 11:40 it is dropped (limit 11:55). Without this, a clock set back would leave the
    // multiplier running until the far start had passed.
    if (!latest || start <= *latest) return start;
    engine::Log::Error(engine::Concat({"Saved state: \"", trophyLeague_key, "/", startTimeMultiTrophy_key, "\" is ",
                                       start.ToString("dd-MM-yyyy HH:mm:ss"),
                                       ", further ahead of now than the multiplier lasts: taken as a clock error"}));
    NodePtr node;
    if (TrophyLeagueNode()->TryGetChild(startTimeMultiTrophy_key, node)) node->Delete();
    return DateTime::MinValue;
}

void TrophyLeagueDI::SetStartTimeMultiTrophy(const DateTime& value) {
    WriteDate(startTimeMultiTrophy_key, value);
}

DateTime TrophyLeagueDI::EndTimeMultiTrophy() {
    const DateTime start = StartTimeMultiTrophy();
    // With no stored period the start is the minimum date-time, so the end lies far in the past
    // and the multiplier reads as off without a special case.
    return Later(start, MULTI_TROPHY_DURATION_MINUTES * TimeSpan::kTicksPerMinute).value_or(DateTime::MaxValue);
}

DateTime TrophyLeagueDI::DateTimeUtcNow() {
    return runtime::Clock::UtcNow();
}

// ---- the league's life ----

DateTime TrophyLeagueDI::CalculateLeagueStartTime() {
    // The clock is read once, so the weekday and the date come from the same moment even when
    // midnight passes during the call.
    const DateTime now = DateTimeUtcNow();
    // Sunday counts as 0 and Monday as 1: Wednesday (3) goes back 2 days, while Sunday gives -1
    // and is corrected to 6.
    int daysBack = static_cast<int>(now.DayOfWeek()) - 1;
    if (daysBack < 0) daysBack = 6;  // Sunday closes the week that began on Monday
    return now.Date().AddDays(-daysBack);
}

void TrophyLeagueDI::StartNewLeague() {
    engine::Log::Info("Start New Trophy League");
    // The start is the week's Monday, not now. A league begun on Thursday at 10:00 has 3 days 14
    // hours left, and its bots already hold the trophies of the steps since Monday.
    const DateTime start = CalculateLeagueStartTime();
    SetLeagueStartTime(start);
    SetLeagueEndTime(start.AddDays(RACE_DURATION_DAY));
    SetNeedSeeResult(true);
    // A failed reset is logged and not passed on, so the bots below still get their names.
    try {
        GameItemSystem::InventoryDI::SetAmount(trophy_item_id, static_cast<int64_t>(0));
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    (*PlayerDataNode())[lastTimeIncreaseProgress_key]->SetDateTime(start);

    const NodePtr names = ListBotName();
    names->DeleteAllChild();
    // Reads the group as it is now, so a change of group must be saved before the league starts;
    // otherwise the names would go to the old group's bots.
    const TrophyLeagueBotTable::RowList bots = TrophyLeagueBotTable::BotRowsOf(PlayerRankGroup());
    if (bots.empty()) return;
    std::vector<std::string> drawn;
    try {
        drawn = BotNameSystem::BotNameTable::GetRandomListLastName(static_cast<int>(bots.size()));
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        return;
    }
    // Stops at the shorter list. A bot left without a name is dropped from the standings by
    // CalculateBotProgressData.
    for (size_t i = 0; i < bots.size() && i < drawn.size(); ++i)
        (*names)[std::to_string(bots[i]->botId)]->SetString(drawn[i]);
}

void TrophyLeagueDI::StartNewLeague_IfEnough_Condition() {
    // IsRacing must run first. Reading the end may forget a league with an impossible end, its
    // result flag included, and then NeedSeeResult is false and a new league starts in this same
    // call.
    if (!IsRacing() && !NeedSeeResult()) StartNewLeague();
}

bool TrophyLeagueDI::IsRacing() {
    return DateTimeUtcNow() < LeagueEndTime();
}

bool TrophyLeagueDI::IsFeatureUnlocked() {
    return MaxLevelCompleted() >= UNLOCK_FEATURE_AT_CAMPAIGN_LEVEL;
}

bool TrophyLeagueDI::IsMultiTrophyFeatureUnlocked() {
    return MaxLevelCompleted() >= UNLOCK_MULTI_TROPHY_FEATURE_AT_CAMPAIGN_LEVEL;
}

bool TrophyLeagueDI::IsMultiTrophyRunning() {
    return EndTimeMultiTrophy() > runtime::Clock::Now();
}

// ---- standings ----

RacingProgressData TrophyLeagueDI::GetPlayerProgressData() {
    int64_t trophies = 0;
    try {
        // If the inventory cannot be read the player counts as having 0 trophies but is still
        // listed, which CalculatePlayerRank relies on.
        trophies = GameItemSystem::InventoryDI::GetAmount(trophy_item_id);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    return {std::string(player_name), RacerType::Player, SaturatedInt32(trophies)};
}

// Walks the league day by day from its start, so the same saved start, row and end time give the
// same result. Example: 120-minute steps, 3 a day, 10 trophies each, first three days active.
// Steps 1 to 3 fall on day one at 02:00, 04:00 and 06:00, and step 8 on day three adds 50, so the
// total after day three is 90 + 50 = 140.
std::optional<RacingProgressData> TrophyLeagueDI::CalculateBotProgressData(TrophyLeagueBotRow& botRow,
                                                                           const DateTime& endTime) {
    NodePtr nameNode;
    std::string name;
    if (ListBotName()->TryGetChild(std::to_string(botRow.botId), nameNode)) {
        try {
            name = nameNode->GetString();
        } catch (...) {
            name.clear();
        }
    }
    if (name.empty()) {
        engine::Log::Error("Không tìm thấy data cho bot: " + std::to_string(botRow.botId));
        return std::nullopt;
    }
    RacingProgressData standing{std::move(name), RacerType::Bot, 0};
    const int64_t stepMinutes = botRow.StepMinutes();
    if (stepMinutes < 1) return standing;  // broken row (logged at load): no steps
    // A step too long to express in ticks is capped at the largest value. Later then returns none
    // for it, and the bot ends with 0 trophies.
    const int64_t stepTicks = stepMinutes > std::numeric_limits<int64_t>::max() / TimeSpan::kTicksPerMinute
                                  ? std::numeric_limits<int64_t>::max()
                                  : stepMinutes * TimeSpan::kTicksPerMinute;

    int64_t trophies = 0;
    const auto finish = [&standing, &trophies] {
        standing.trophy = SaturatedInt32(trophies);
        return standing;
    };
    DateTime cursor = LeagueStartTime();
    int64_t step = 1;  // the league-wide number of the bot's next step
    for (const bool active : botRow.DailyActivity()) {
        if (active) {
            // A row with zero or negative steps still gets one step on an active day.
            const int32_t steps = std::max(1, botRow.competitiveProgressMaxLevel);
            for (int32_t k = 0; k < steps; ++k) {
                const std::optional<DateTime> next = Later(cursor, stepTicks);
                // A step that ends exactly at endTime counts. Returning at once is right because
                // steps on later days would end later still.
                if (!next || *next > endTime) return finish();
                // A step landing on 00:00 already belongs to the next day and is dropped unpaid:
                // 180-minute steps give at most 7 a day, the last at 21:00. The break comes before
                // the counters change, so the step number is not used up.
                if (next->Date() > cursor.Date()) break;  // a day ends at midnight
                cursor = *next;
                trophies += botRow.constantProgressTrophy;
                if (step % kBonusEveryNthStep == 0) trophies += kBonusTrophies;
                ++step;
            }
        }
        // Runs for idle days too, so the cursor is at midnight when the next day begins. The step
        // number is not reset, which lets the bonus count run across days.
        const std::optional<DateTime> nextDay = Later(cursor.Date(), TimeSpan::kTicksPerDay);
        if (!nextDay) break;
        cursor = *nextDay;
    }
    return finish();
}

std::vector<RacingProgressData> TrophyLeagueDI::GenerateListRacingProgressData(RankGroup rankGroup,
                                                                               const DateTime& endTime) {
    std::vector<RacingProgressData> list;
    for (const TrophyLeagueBotTable::RowRef& bot : TrophyLeagueBotTable::BotRowsOf(rankGroup))
        if (std::optional<RacingProgressData> standing = CalculateBotProgressData(*bot, endTime))
            list.push_back(std::move(*standing));
    list.push_back(GetPlayerProgressData());
    // The sort must be stable, since the player was added last and ties are settled by that order.
    // With bots at 120 and 80 and the player at 80, the player is third.
    std::stable_sort(list.begin(), list.end(),
                     [](const RacingProgressData& a, const RacingProgressData& b) { return a.trophy > b.trophy; });
    return list;
}

std::vector<RacingProgressData> TrophyLeagueDI::GenerateListRacingProgressData() {
    // The time is not capped at the league's end; after it, a bot's steps stop when its list of
    // days runs out.
    return GenerateListRacingProgressData(PlayerRankGroup(), DateTimeUtcNow());
}

int32_t TrophyLeagueDI::CalculatePlayerRank() {
    const std::vector<RacingProgressData> list = GenerateListRacingProgressData();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].racerType == RacerType::Player) return static_cast<int32_t>(i) + 1;
    return static_cast<int32_t>(list.size());  // not reached: the player is always listed
}

// ---- after the league ----

void TrophyLeagueDI::ChangePlayerRankGroupAfterEndLeague() {
    const RankGroup group = PlayerRankGroup();
    // The rank is worked out among the old group's bots, with the trophies still in the inventory,
    // so this must run before StartNewLeague.
    const int32_t rank = CalculatePlayerRank();
    const TrophyLeagueRewardTable::RowRef row = TrophyLeagueRewardTable::GetRowByIdWithLog(group, rank);
    if (!row) return;
    // Added in 64 bits so a large rankUp cannot overflow before the range test. Legend (5) + 1
    // gives 6 and Bronze (0) - 1 gives -1; neither is a group, so the player stays.
    const int64_t next = static_cast<int64_t>(group) + row->rankUp;
    if (!IsRankGroup(next)) return;
    SetPlayerRankGroup(static_cast<RankGroup>(next));
    // Sent after the save, so a subscriber that reads the group gets the new one.
    RankGroupChanged()->Emit();
}

std::optional<LeagueClaim> TrophyLeagueDI::ClaimLeagueReward(RankGroup rankGroup, int32_t rank) {
    // This is what makes a claim pay once: the StartNewLeague below puts the end in the future
    // again, so a second call finds a racing league and is refused.
    if (IsRacing() || !NeedSeeResult()) {
        engine::Log::Error("Trophy League: no ended league to claim a reward for (rank " + std::to_string(rank) +
                           "); nothing is paid");
        return std::nullopt;
    }
    LeagueClaim claim;
    claim.oldRankGroup = PlayerRankGroup();
    if (const TrophyLeagueRewardTable::RowRef row = TrophyLeagueRewardTable::GetRowByIdWithLog(rankGroup, rank)) {
        for (const std::shared_ptr<GameItemSystem::GameItemData>& item : row->ListReward()) {
            // Each item has its own try, so one that fails does not hold back the others, the
            // group change or the next league.
            try {
                if (item->id == TrophyLeagueRewardTable::kCoinItemId) {
                    (void)DataSystem::Money::MoneyDI::Coin().Plus(item->AmountDecimal());
                } else {
                    (void)GameItemSystem::InventoryDI::Add(item->id, item->AmountLong());
                }
            } catch (...) {
                engine::Log::Exception(std::current_exception());
            }
        }
        claim.paid = true;
    }
    // The group moves first, while trophies and bot names are still those of the ended league; the
    // start then clears them and draws names for the new group.
    ChangePlayerRankGroupAfterEndLeague();
    StartNewLeague();
    // Read again because the move may not have happened; the old and new groups are then equal.
    claim.newRankGroup = PlayerRankGroup();
    return claim;
}

// ---- the trophy multiplier ----

void TrophyLeagueDI::StartMultiTrophy() {
    // Saved before the signal, so subscribers already see the period running. A second start
    // replaces the first and adds nothing to it: started at 12:00 and again at 12:10, it ends at
    // 12:25.
    SetStartTimeMultiTrophy(runtime::Clock::Now());
    StartMulti()->Emit();
}

float TrophyLeagueDI::GetMultiTrophy() {
    return EndTimeMultiTrophy() < runtime::Clock::Now() ? 1.0f : 2.0f;
}

Nimbo::RxSystem::Observable<>& TrophyLeagueDI::onPlayerRankGroupChanged() {
    return *RankGroupChanged();
}

Nimbo::RxSystem::Observable<>& TrophyLeagueDI::onStartMultiTrophy() {
    return *StartMulti();
}

Nimbo::RxSystem::Observable<>& TrophyLeagueDI::onEndMultiTrophy() {
    return *EndMulti();
}

Nimbo::RxSystem::Observable<>& TrophyLeagueDI::onUnlockMultiTrophyFeature() {
    return *UnlockMulti();
}

// Nothing here watches the clock. The multiplier stops by comparison with the end time, and this
// signal goes out only when a caller sends it.
void TrophyLeagueDI::EmitEndMultiTrophy() {
    EndMulti()->Emit();
}

void TrophyLeagueDI::EmitUnlockMultiTrophyFeature() {
    UnlockMulti()->Emit();
}

}  // namespace TrophyLeagueSystem
