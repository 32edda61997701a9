/*
 * Drives two countdown labels that share one text format and one redraw pattern: OnUpdate advances
 * timeCd, and once it is out UpdateUI works out the time, writes the text and restarts timeCd. The
 * first label derives its time from the clock, the second from its own counter.
 */
#include "meta/countdown/UITimeReset.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/Text.h"
#include "runtime/Clock.h"
#include "ui/panel/Constant.h"

std::string UITimeReset::Format(TimeType type, const std::string& prefix, double seconds) {
    switch (type) {
        case TimeType::HM:
            return prefix + Constant::TimeFormat2(seconds);
        case TimeType::DHM:
            return prefix + Constant::TimeFormat4(seconds);
        case TimeType::Default:
            break;
    }
    return prefix + Constant::TimeFormat3(seconds);
}

void UITimeReset::SetDay(int d) {
    day = d >= 2 ? d : 1;
    locked = true;
}

void UITimeReset::Active(bool status) {
    active = status;
    if (day <= 0 && !locked) day = 1;
    UpdateUI();
}

void UITimeReset::UpdateUI() {
    const double sinceMidnight = runtime::Clock::Now().TimeOfDay().TotalSeconds();
    // Example: on day 1 at 18:00:00, 86400 - 64800 - 1 gives 21599; on day 2 it gives 107999.
    const double left = std::trunc(static_cast<double>(day) * 86400.0 - sinceMidnight) - 1.0;
    // Clamped while still a double, because converting a value outside int's range is undefined.
    currentTime = static_cast<int>(std::clamp(left, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    if (engine::Text* label = timeValue.Get()) label->SetText(Format(timeType, prefix, currentTime));
    timeCd.StartCd(static_cast<float>(deltaTime));
}

engine::Text* UITimeReset::GetTimeValue() const {
    return timeValue.Get();
}

void UITimeReset::OnUpdate() {
    if (!active) return;
    timeCd.Cd();
    if (timeCd.IsOut() && currentTime > 0) UpdateUI();
}

void UITimeResetUnderOneDay::SetCurrentTime(int value) {
    // INT_MAX is kept as it is, since adding 1 would overflow.
    currentTime = value == INT_MAX ? value : value + 1;
}

void UITimeResetUnderOneDay::Active(bool status) {
    active = status;
    UpdateUI();
}

void UITimeResetUnderOneDay::UpdateUI() {
    currentTime -= deltaTime;
    if (engine::Text* label = txtCurrentTime.Get())
        label->SetText(UITimeReset::Format(timeType, prefix, currentTime));
    timeCd.StartCd(static_cast<float>(deltaTime));
    // Runs last, so a handler that sets a new time and activates the label again is not
    // overwritten by this redraw.
    if (active && currentTime <= 0 && onCompleted) onCompleted();
}

void UITimeResetUnderOneDay::OnUpdate() {
    if (!active) return;
    timeCd.Cd();
    if (timeCd.IsOut() && currentTime > 0) UpdateUI();
}
