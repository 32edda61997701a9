#pragma once
// The trophy league's kinds: the rank groups a player climbs through, the two kinds of racer, and one
// racer's standing in the current league.
#include <cstdint>
#include <string>

#include "data/tables/EnumNames.h"

namespace Game::System::TrophyLeagueSystem::Code::DataSystem {

// Stored as its number in "trophyLeague"/"playerData"/"rankGroup"; named in the tables.
enum class RankGroup : int32_t { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Ruby = 4, Legend = 5 };
NIMBO_ENUM_NAMES(RankGroup, Bronze, Silver, Gold, Platinum, Ruby, Legend);

}  // namespace Game::System::TrophyLeagueSystem::Code::DataSystem

namespace TrophyLeagueSystem {

using RankGroup = Game::System::TrophyLeagueSystem::Code::DataSystem::RankGroup;

inline constexpr int32_t kRankGroupCount = 6;
inline constexpr RankGroup kLowestRankGroup = RankGroup::Bronze;
inline constexpr RankGroup kHighestRankGroup = RankGroup::Legend;

// Whether `value` names a group (Bronze 0 to Legend 5).
constexpr bool IsRankGroup(int64_t value) {
    return value >= 0 && value < kRankGroupCount;
}

enum class RacerType : int32_t { Player = 0, Bot = 1 };

// One racer's standing, made fresh for every list.
struct RacingProgressData {
    std::string racerName;  // the bot's name, or "You"
    RacerType racerType = RacerType::Bot;
    int32_t trophy = 0;  // won in the current league
};

}  // namespace TrophyLeagueSystem
