/*
 * Keeps launch statistics as child nodes of one node in the default save database: launches,
 * distinct days with a launch, and the first and last launch times. IncreaseNumberOfTimeOpenGame
 * updates all four, and the 24-hour and retention queries measure from the first time it stored.
 * Nodes are looked up afresh on each access, so no state is held here.
 */
#include "data/stats/OpenGameDI.h"

#include <limits>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "runtime/Clock.h"
#include "runtime/TimeSpan.h"

namespace DataSystem::OpenGame {
namespace {

using Nimbo::SaveGameSystem::SaveGame;
using NodePtr = std::shared_ptr<Nimbo::SaveGameSystem::SGNode>;

NodePtr Child(std::string_view key) {
    return (*OpenGameDI::OpenGameNode())[key];
}

// Stays at the int maximum, since signed overflow is undefined.
int PlusOne(int value) {
    return value == std::numeric_limits<int>::max() ? value : value + 1;
}

}  // namespace

NodePtr OpenGameDI::OpenGameNode() {
    return (*SaveGame::Default())[openGame_key];
}

int OpenGameDI::NumberOfTimeOpenGame() {
    return Child(numberOfTimeOpenGame_key)->GetInt(0);
}
void OpenGameDI::SetNumberOfTimeOpenGame(int value) {
    Child(numberOfTimeOpenGame_key)->SetInt(value);
}
int OpenGameDI::NumberOfDayOpenGame() {
    return Child(numberOfDayOpenGame_key)->GetInt(0);
}
void OpenGameDI::SetNumberOfDayOpenGame(int value) {
    Child(numberOfDayOpenGame_key)->SetInt(value);
}
runtime::DateTime OpenGameDI::LastTimeOpenGame() {
    return Child(lastTimeOpenGame_key)->GetDateTime();
}
void OpenGameDI::SetLastTimeOpenGame(const runtime::DateTime& value) {
    Child(lastTimeOpenGame_key)->SetDateTime(value);
}
runtime::DateTime OpenGameDI::FirstTimeOpenGame() {
    return Child(firstTimeOpenGame_key)->GetDateTime();
}
void OpenGameDI::SetFirstTimeOpenGame(const runtime::DateTime& value) {
    Child(firstTimeOpenGame_key)->SetDateTime(value);
}
bool OpenGameDI::IsFirstTimeOpenGameUndefined() {
    return Child(firstTimeOpenGame_key)->GetNodeType() == Nimbo::SaveGameSystem::NodeType::Undefined;
}

// The day test needs the previous launch time, so it must run before SetLastTimeOpenGame. A second
// launch on the same date adds no day. The first time is written only while its node is undefined,
// so later launches keep it.
void OpenGameDI::IncreaseNumberOfTimeOpenGame() {
    SetNumberOfTimeOpenGame(PlusOne(NumberOfTimeOpenGame()));
    const runtime::DateTime now = runtime::Clock::Now();
    if (now.Date() > LastTimeOpenGame().Date()) SetNumberOfDayOpenGame(PlusOne(NumberOfDayOpenGame()));
    SetLastTimeOpenGame(now);
    if (IsFirstTimeOpenGameUndefined()) SetFirstTimeOpenGame(now);
}

// Elapsed time, not calendar days; exactly 24 hours still counts.
bool OpenGameDI::IsIn24hFromFirstTimeOpenGame() {
    return runtime::Clock::Now() - FirstTimeOpenGame() <= runtime::TimeSpan::FromHours(24);
}

// Counts calendar days: first launch on the 3rd at 22:00, queried on the 5th, gives 2 days and 1
// second, cut to 2. The extra second keeps the fraction just above the whole number before the
// cast truncates.
int OpenGameDI::GetRetention() {
    const runtime::DateTime todayAtOneSecond = runtime::Clock::Today().AddSeconds(1);
    return static_cast<int>((todayAtOneSecond - FirstTimeOpenGame().Date()).TotalDays());
}

}  // namespace DataSystem::OpenGame
