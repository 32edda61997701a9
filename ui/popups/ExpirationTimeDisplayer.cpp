/*
 * Displays the time left until expirationTime and calls hooks on each tick, on minute changes and
 * at the end. StartDisplay launches Countdown, which gives RunCountdown one function to compute
 * the remaining time and another to show it. RunCountdown knows nothing of the label or the date,
 * so other components can drive it with their own functions.
 */
#include "ui/popups/ExpirationTimeDisplayer.h"

#include <exception>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/Text.h"
#include "runtime/Clock.h"
#include "runtime/CompositeFormat.h"

namespace UI {

// Starts 99 days ahead, so a display enabled before SetExpirationTime counts down instead of
// expiring at once.
ExpirationTimeDisplayer::ExpirationTimeDisplayer() : expirationTime(runtime::Clock::Now().AddDays(99)) {}

ExpirationTimeDisplayer::ExpirationTimeDisplayer(const ExpirationTimeDisplayer& other)
    : engine::Component(other),
      textTime(other.textTime),
      alwaysShowHours(other.alwaysShowHours),
      textFormatWithHours(other.textFormatWithHours),
      textFormatNoHours(other.textFormatNoHours),
      expirationTime(other.expirationTime),
      onExpiration(other.onExpiration),
      onSecond(other.onSecond),
      onMinutes(other.onMinutes) {}

void ExpirationTimeDisplayer::OnCloned(const engine::CloneMap& map) {
    textTime = map.Map(textTime);
}

void ExpirationTimeDisplayer::OnEnable() {
    StartDisplay();
}

void ExpirationTimeDisplayer::StartDisplay() {
    // Stopping comes first, so a restart never leaves two countdowns writing to the same label.
    StopAllRoutines();
    if (!Owner().ActiveInHierarchy()) return;
    (void)StartRoutine(Countdown(), "Countdown");
}

void ExpirationTimeDisplayer::StopDisplay() {
    StopAllRoutines();
}

void ExpirationTimeDisplayer::SetTextTime(long long hours, int minutes, int seconds) {
    engine::Text* label = textTime.Get();
    if (label == nullptr) return;
    // The placeholders shift between the two formats: {0} is minutes here but hours in the other
    // one.
    if (!alwaysShowHours && hours <= 0) {
        label->SetText(runtime::Format(textFormatNoHours, minutes, seconds));
    } else {
        label->SetText(runtime::Format(textFormatWithHours, hours, minutes, seconds));
    }
}

void ExpirationTimeDisplayer::SetExpirationTime(const runtime::DateTime& fromTime, double durationHours) {
    // A running countdown reads this field on each tick and so follows the change; one that has
    // already ended needs StartDisplay().
    expirationTime = fromTime.AddHours(durationHours);
}

engine::Routine ExpirationTimeDisplayer::Countdown() {
    return RunCountdown(
        *this, [this] { return expirationTime - runtime::Clock::Now(); },
        [this](const runtime::TimeSpan& remaining) {
            // Total hours fold the days in: 1 day, 2 hours and 3 minutes show as 26 hours and 3
            // minutes.
            SetTextTime(static_cast<long long>(remaining.TotalHours()), remaining.Minutes(), remaining.Seconds());
        },
        {onExpiration, onSecond, onMinutes});
}

// The functions and hooks are taken by value because the coroutine keeps its parameters across
// waits, when the caller's temporaries are gone. owner is only referenced and must outlive the
// routine.
engine::Routine RunCountdown(engine::Component& owner, std::function<runtime::TimeSpan()> remaining,
                             std::function<void(const runtime::TimeSpan&)> show, CountdownHooks hooks) {
    // Logs what a hook throws, so a failing onSecond or onMinutes does not end the countdown.
    const auto run = [&owner](const std::function<void()>& hook) {
        if (!hook) return;
        try {
            hook();
        } catch (...) {
            engine::Log::Exception(std::current_exception(), &owner.Owner());
        }
    };
    // No minute value equals -1 while time is left, so onMinutes fires on the first tick. From 125
    // seconds it fires then, and again once fewer than 120 remain.
    int previousMinutes = -1;
    for (;;) {
        const runtime::TimeSpan left = remaining();
        if (left.Ticks() <= 0) {
            // Shows exactly zero even when the last wait overran the deadline.
            show(runtime::TimeSpan::Zero);
            if (hooks.onExpiration) hooks.onExpiration();
            co_return;
        }
        show(left);
        run(hooks.onSecond);
        if (left.Minutes() != previousMinutes) run(hooks.onMinutes);
        previousMinutes = left.Minutes();
        // The remaining time is recomputed after each wait, so late ticks do not add up to drift.
        co_await engine::WaitRealSeconds{1.0f};
    }
}

}  // namespace UI
