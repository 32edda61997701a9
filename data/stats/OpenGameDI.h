#pragma once
// OpenGameDI: app-opening statistics under the top-level node "openGame" of the default save database:
// how many times and on how many distinct local days the app was opened, the first and the last opening
// (local date-times stored as "dd-MM-yyyy HH:mm:ss", so fractions of a second are lost) and the retention.
// The boot calls IncreaseNumberOfTimeOpenGame once per launch, right after logging into the save database.
//
// Static members only; main thread. "Now" is runtime::Clock::Now() (local time). A stored value of another
// type raises the save tree's error (SaveGameException, or runtime::FormatException for a date text that
// does not parse).
#include <memory>
#include <string_view>

#include "runtime/DateTime.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace DataSystem::OpenGame {

class OpenGameDI final {
public:
    OpenGameDI() = delete;

    static constexpr std::string_view openGame_key = "openGame";
    static constexpr std::string_view numberOfTimeOpenGame_key = "numberOfTimeOpenGame";
    static constexpr std::string_view numberOfDayOpenGame_key = "numberOfDayOpenGame";
    static constexpr std::string_view lastTimeOpenGame_key = "lastTimeOpenGame";
    static constexpr std::string_view firstTimeOpenGame_key = "firstTimeOpenGame";

    // The node "openGame", created when missing.
    static std::shared_ptr<Nimbo::SaveGameSystem::SGNode> OpenGameNode();

    static int NumberOfTimeOpenGame();  // missing: 0
    static void SetNumberOfTimeOpenGame(int value);
    static int NumberOfDayOpenGame();  // missing: 0
    static void SetNumberOfDayOpenGame(int value);
    static runtime::DateTime LastTimeOpenGame();  // missing: DateTime::MinValue
    static void SetLastTimeOpenGame(const runtime::DateTime& value);
    static runtime::DateTime FirstTimeOpenGame();  // missing: DateTime::MinValue
    static void SetFirstTimeOpenGame(const runtime::DateTime& value);
    // True while "firstTimeOpenGame" has never been given a value (its node is Undefined).
    static bool IsFirstTimeOpenGameUndefined();

    // One opening: times + 1; days + 1 when today is later than the last opening's date (the first launch
    // counts as day 1); last = now; first = the same now when it was never set. The counts stop at INT32_MAX.
    static void IncreaseNumberOfTimeOpenGame();
    // Whether now is at most 24 hours after the first opening.
    static bool IsIn24hFromFirstTimeOpenGame();
    // Whole days from the first opening's date to today: 0 on that day, 1 on the next calendar day.
    static int GetRetention();
};

}  // namespace DataSystem::OpenGame
