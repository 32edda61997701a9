#pragma once
// CampaignModeDI: the player's drop-ball campaign progress, three whole numbers under the top-level node
// "campaignMode" of the default save database, written through at once by each setter:
//
//   "levelSelected"      default 1   the level the puzzle scene loads next
//   "maxLevelCompleted"  default 0   the highest level won or skipped
//   "maxLevelPlay"       default 0   the highest level recorded as played
//
// The derived values read the campaign's length from CampaignLevelTable::MaxLevel. The two subjects carry
// the level that became a new maximum; they are made on first use in a run. Values are read as stored;
// callers that load a level go through LevelSelectedToLoad, which never names a level without a row.
// Static members only; main thread.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/rx/Subject.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace CampaignModeSystem {

enum class CampaignLevelState : int32_t { CannotPlay = 0, Completed = 1, MaxCanPlay = 2 };

class CampaignModeDI final {
public:
    CampaignModeDI() = delete;

    static constexpr std::string_view campaignMode_key = "campaignMode";
    static constexpr std::string_view levelSelected_key = "levelSelected";
    static constexpr std::string_view maxLevelCompleted_key = "maxLevelCompleted";
    static constexpr std::string_view maxLevelPlay_key = "maxLevelPlay";

    // The node "campaignMode", created when missing.
    static std::shared_ptr<Nimbo::SaveGameSystem::SGNode> CampaignMode();

    static int32_t LevelSelected();
    static void SetLevelSelected(int32_t level);
    static int32_t MaxLevelCompleted();
    static void SetMaxLevelCompleted(int32_t level);
    // Read only: the name of its write is taken by the rule SetMaxLevelPlay below.
    static int32_t MaxLevelPlay();

    // MaxLevelCompleted + 1 (stopping at INT32_MAX).
    static int32_t MaxLevelCanPlayRaw();
    // MaxLevel ≥ MaxLevelCanPlayRaw: a level after the last completed one exists.
    static bool DoesMaxLevelCanPlayRawExistInData();
    // MaxLevelCanPlayRaw when MaxLevel ≥ it, otherwise the smaller of MaxLevel and MaxLevelCompleted; never
    // below 1 (a stored maximum below 0 gives level 1).
    static int32_t MaxLevelCanPlay();

    // The level the puzzle scene should load: LevelSelected when the campaign has that level; otherwise
    // (a stored value outside the campaign) an error naming both levels and MaxLevelCanPlay.
    static int32_t LevelSelectedToLoad();

    // A new maximum: writes `level`, emits it on the subject and returns true; a level at or below the
    // stored maximum changes nothing and returns false.
    static bool SetLevelCompleted(int32_t level);
    // The same rule on "maxLevelPlay" and onFirstPlayLevel.
    static bool SetMaxLevelPlay(int32_t level);

    // Completed when level ≤ maxLevelCompleted, MaxCanPlay when level = maxLevelCompleted + 1, else
    // CannotPlay.
    static CampaignLevelState GetLevelState(int32_t level, int32_t maxLevelCompleted);

    static std::shared_ptr<Nimbo::RxSystem::Subject<int>> onFirstCompleteLevel();
    static std::shared_ptr<Nimbo::RxSystem::Subject<int>> onFirstPlayLevel();
};

}  // namespace CampaignModeSystem
