#pragma once
// UI::ExpirationTimeDisplayer: a label counting down to a local date and time, once per second of real
// time. StartDisplay (also at every activation) restarts the countdown; StopDisplay ends it.
// Each step: remaining = expirationTime - now (the local clock, runtime::Clock); at or below 0 the label
// shows zero, onExpiration runs and the countdown ends; otherwise the label shows the whole hours (all of
// them: two days read 48), minutes and seconds left, onSecond runs, and onMinutes runs when the minutes
// differ from the step before (always on the first step). The label reads textFormatNoHours (minutes,
// seconds) while no whole hour is left and alwaysShowHours is off, else textFormatWithHours. Exceptions
// of onSecond and onMinutes are logged. Main thread only.
//
// RunCountdown: the steps of any such label, for a countdown of its own clock and text: at once and then
// after every second of real time, `remaining()`; at or below 0 `show(TimeSpan::Zero)`, onExpiration and
// the end; otherwise `show(remaining)`, onSecond, and onMinutes when the minutes part differs from the step
// before (always on the first). The exceptions of onSecond and onMinutes are logged with `owner` and the
// countdown goes on. The hooks are read at each step; they belong to `owner`, whose routine this is.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

namespace engine {
class Text;
}

namespace UI {

struct CountdownHooks {
    const std::function<void()>& onExpiration;
    const std::function<void()>& onSecond;
    const std::function<void()>& onMinutes;
};

engine::Routine RunCountdown(engine::Component& owner, std::function<runtime::TimeSpan()> remaining,
                             std::function<void(const runtime::TimeSpan&)> show, CountdownHooks hooks);

class ExpirationTimeDisplayer final : public engine::Component {
public:
    ExpirationTimeDisplayer();
    ExpirationTimeDisplayer(const ExpirationTimeDisplayer& other);

    engine::Ref<engine::Text> textTime;
    bool alwaysShowHours = false;
    std::string textFormatWithHours = "{0:00}h:{1:00}m:{2:00}s";
    std::string textFormatNoHours = "{0:00}m:{1:00}s";
    runtime::DateTime expirationTime;  // 99 days after creation unless set
    std::function<void()> onExpiration;
    std::function<void()> onSecond;
    std::function<void()> onMinutes;

    void StartDisplay();
    void StopDisplay();
    void SetTextTime(long long hours, int minutes, int seconds);
    void SetExpirationTime(const runtime::DateTime& fromTime, double durationHours);

protected:
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Countdown();
};

}  // namespace UI
