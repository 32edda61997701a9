/*
 * Runs the countdown to the league's end on a text label. Becoming active leads, after a one-frame
 * wait, to StartDisplay, which replaces the component's running routines with a fresh Tick if the
 * owner is active. Tick hands UI::RunCountdown one lambda that works out the remaining time and
 * one that writes it to the label.
 */
#include "meta/league/TrophyLeagueTimeDisplayer.h"

#include "engine/Waits.h"
#include "engine/ui/Text.h"
#include "meta/league/TrophyLeagueDI.h"
#include "runtime/Clock.h"
#include "runtime/CompositeFormat.h"
#include "ui/popups/ExpirationTimeDisplayer.h"

namespace TrophyLeagueSystem {

TrophyLeagueTimeDisplayer::TrophyLeagueTimeDisplayer() : expirationTime(runtime::Clock::UtcNow().AddDays(99)) {}

TrophyLeagueTimeDisplayer::TrophyLeagueTimeDisplayer(const TrophyLeagueTimeDisplayer& other)
    : engine::Component(other),
      textTime(other.textTime),
      textFormat(other.textFormat),
      expirationTime(other.expirationTime),
      onExpiration(other.onExpiration),
      onSecond(other.onSecond),
      onMinutes(other.onMinutes) {}

// The copy constructor leaves textTime on the source's label; mapping it here keeps a clone from
// writing to that label.
void TrophyLeagueTimeDisplayer::OnCloned(const engine::CloneMap& map) {
    textTime = map.Map(textTime);
}

void TrophyLeagueTimeDisplayer::OnEnable() {
    StopAllRoutines();
    (void)StartRoutine(StartNextFrame(), "StartNextFrame");
}

engine::Routine TrophyLeagueTimeDisplayer::StartNextFrame() {
    co_await engine::NextFrame{};
    StartDisplay();
}

void TrophyLeagueTimeDisplayer::StartDisplay() {
    // Stopping first keeps repeated calls from stacking ticks, and leaves an inactive label with
    // none running.
    StopAllRoutines();
    if (!Owner().ActiveInHierarchy()) return;
    (void)StartRoutine(Tick(), "Tick");
}

void TrophyLeagueTimeDisplayer::StopDisplay() {
    StopAllRoutines();
}

void TrophyLeagueTimeDisplayer::SetTextTime(long long days, int hours, int minutes) {
    if (engine::Text* label = textTime.Get()) label->SetText(runtime::Format(textFormat, days, hours, minutes));
}

void TrophyLeagueTimeDisplayer::SetExpirationTime(const runtime::DateTime& fromTime, double durationHours) {
    expirationTime = fromTime.AddHours(durationHours);
}

engine::Routine TrophyLeagueTimeDisplayer::Tick() {
    return UI::RunCountdown(
        *this,
        [this] {
            // Reading the end anew on each tick lets a changed league end show without a restart.
            expirationTime = TrophyLeagueDI::LeagueEndTime();
            return expirationTime - TrophyLeagueDI::DateTimeUtcNow();
        },
        [this](const runtime::TimeSpan& remaining) {
            SetTextTime(remaining.Days(), remaining.Hours(), remaining.Minutes());
        },
        {onExpiration, onSecond, onMinutes});
}

}  // namespace TrophyLeagueSystem
