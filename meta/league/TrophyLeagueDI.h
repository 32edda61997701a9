#pragma once
// TrophyLeagueDI: the weekly trophy league's saved state and rules. The state is the top-level node
// "trophyLeague" of the default save database:
//
//   "leagueStartTime"       date-time  start of the current (or last) league, Monday 00:00 UTC
//   "leagueEndTime"         date-time  start + 7 days
//   "needSeeResult"         bool       set at every league start, never cleared
//   "startTimeMultiTrophy"  date-time  device-local start of the last trophy multiplier period
//   "playerData" / "rankGroup"                 the player's RankGroup (0 Bronze)
//              / "lastTimeIncreaseProgress"    the league start (written at every start, read by nobody)
//   "listBotName" / <botId> = name   the bots of the current league
//
// Dates are texts "dd-MM-yyyy HH:mm:ss" without a zone: the league times are UTC wall-clock times, the
// multiplier's start a local one. A missing value reads as the minimum date-time; a text that is not a date
// is logged and reads the same. A stored rank group outside Bronze..Legend is logged and reads as Bronze.
// The player's trophies are the inventory amount of the item "trophy", read as a 32-bit count.
//
// Clocks: every league test reads runtime::Clock::UtcNow (DateTimeUtcNow), the multiplier the local
// runtime::Clock::Now. States: no league (no end time), racing (UTC now < end), ended (not racing; its
// result is claimed through the result sequence, which starts the next league).
//
// The subjects are parameterless and live for the process; they deliver on the main thread. Static members
// only; main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/rx/Observable.h"
#include "meta/league/RankGroup.h"
#include "runtime/DateTime.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace TrophyLeagueSystem {

struct TrophyLeagueBotRow;

// What a claim did.
struct LeagueClaim {
    RankGroup oldRankGroup = RankGroup::Bronze;
    RankGroup newRankGroup = RankGroup::Bronze;
    bool paid = false;  // false when the group and rank had no reward row
};

class TrophyLeagueDI final {
public:
    using NodePtr = std::shared_ptr<Nimbo::SaveGameSystem::SGNode>;
    using DateTime = runtime::DateTime;

    static constexpr int32_t UNLOCK_FEATURE_AT_CAMPAIGN_LEVEL = 1000;
    static constexpr int32_t RACE_DURATION_DAY = 7;
    static constexpr int32_t UNLOCK_MULTI_TROPHY_FEATURE_AT_CAMPAIGN_LEVEL = 1000;
    static constexpr int32_t MULTI_TROPHY_DURATION_MINUTES = 15;

    static constexpr std::string_view trophyLeague_key = "trophyLeague";
    static constexpr std::string_view leagueStartTime_key = "leagueStartTime";
    static constexpr std::string_view leagueEndTime_key = "leagueEndTime";
    static constexpr std::string_view needSeeResult_key = "needSeeResult";
    static constexpr std::string_view startTimeMultiTrophy_key = "startTimeMultiTrophy";
    static constexpr std::string_view playerData_key = "playerData";
    static constexpr std::string_view rankGroup_key = "rankGroup";
    static constexpr std::string_view lastTimeIncreaseProgress_key = "lastTimeIncreaseProgress";
    static constexpr std::string_view listBotName_key = "listBotName";
    static constexpr std::string_view trophy_item_id = "trophy";
    static constexpr std::string_view player_name = "You";

    TrophyLeagueDI() = delete;

    // The nodes, created when missing.
    static NodePtr TrophyLeagueNode();
    static NodePtr PlayerDataNode();
    static NodePtr ListBotName();

    static DateTime LeagueStartTime();
    static void SetLeagueStartTime(const DateTime& value);
    static DateTime LeagueEndTime();
    static void SetLeagueEndTime(const DateTime& value);
    static bool NeedSeeResult();
    static void SetNeedSeeResult(bool value);
    static RankGroup PlayerRankGroup();
    static void SetPlayerRankGroup(RankGroup value);
    static DateTime StartTimeMultiTrophy();
    static void SetStartTimeMultiTrophy(const DateTime& value);
    // StartTimeMultiTrophy + 15 minutes (the minimum date-time + 15 minutes before any period).
    static DateTime EndTimeMultiTrophy();
    static DateTime DateTimeUtcNow();

    // Monday 00:00 UTC of the current week (a Sunday belongs to the week that began six days before).
    static DateTime CalculateLeagueStartTime();

    // Logs "Start New Trophy League"; start = CalculateLeagueStartTime(), end = start + 7 days;
    // NeedSeeResult = true; trophies = 0; lastTimeIncreaseProgress = start; the old bot names go and the
    // bots of the player's group get distinct names drawn from "Database/Bot Name" (the i-th bot row the
    // i-th name). A draw that cannot be made is logged and leaves the league without bot names.
    static void StartNewLeague();
    // StartNewLeague when not racing and NeedSeeResult is false: only the first league of a save.
    static void StartNewLeague_IfEnough_Condition();

    static bool IsRacing();
    // The drop-ball campaign's highest completed level is at least 1000.
    static bool IsFeatureUnlocked();
    static bool IsMultiTrophyFeatureUnlocked();
    // EndTimeMultiTrophy is after the local now.
    static bool IsMultiTrophyRunning();

    // "You", Player, the inventory amount of "trophy".
    static RacingProgressData GetPlayerProgressData();
    // The bot's standing up to `endTime` (UTC): constantProgressTrophy per step, 50 more on every eighth
    // step of the league. None (after "Không tìm thấy data cho bot: <botId>") when the bot has no stored
    // name.
    static std::optional<RacingProgressData> CalculateBotProgressData(TrophyLeagueBotRow& botRow,
                                                                      const DateTime& endTime);
    // The bots of `rankGroup` (table order, those without a standing left out) and the player, sorted by
    // trophies, highest first, stably: at equal trophies bots keep their order and stay ahead of the player.
    static std::vector<RacingProgressData> GenerateListRacingProgressData(RankGroup rankGroup,
                                                                          const DateTime& endTime);
    // The player's group, up to UTC now.
    static std::vector<RacingProgressData> GenerateListRacingProgressData();
    // 1 + the player's index in GenerateListRacingProgressData(), computed anew.
    static int32_t CalculatePlayerRank();

    // g + the rankUp of the reward row (g, the player's rank) becomes the group and onPlayerRankGroupChanged
    // is emitted (also when rankUp is 0) when it is a group, Bronze to Legend; otherwise, or without a
    // reward row, nothing changes and nothing is emitted.
    static void ChangePlayerRankGroupAfterEndLeague();

    // The claim of an ended league's reward for `rankGroup` and `rank` (what the claim window read when it
    // opened): pays the reward row's list (coins to the coin account, other items to the inventory), then
    // ChangePlayerRankGroupAfterEndLeague, then StartNewLeague. Refused (logged, nothing done, none
    // returned) while a league is racing or before any league, so a reward is paid once: the claim itself
    // starts the next league. A missing reward row is logged, pays nothing and the rest goes on.
    static std::optional<LeagueClaim> ClaimLeagueReward(RankGroup rankGroup, int32_t rank);

    // StartTimeMultiTrophy = the local now; emits onStartMultiTrophy (no test for a running period).
    static void StartMultiTrophy();
    // 1.0 when EndTimeMultiTrophy is before the local now, otherwise 2.0.
    static float GetMultiTrophy();

    static Nimbo::RxSystem::Observable<>& onPlayerRankGroupChanged();
    static Nimbo::RxSystem::Observable<>& onStartMultiTrophy();
    static Nimbo::RxSystem::Observable<>& onEndMultiTrophy();
    static Nimbo::RxSystem::Observable<>& onUnlockMultiTrophyFeature();
    // The two events the league manager sends.
    static void EmitEndMultiTrophy();
    static void EmitUnlockMultiTrophyFeature();
};

}  // namespace TrophyLeagueSystem
