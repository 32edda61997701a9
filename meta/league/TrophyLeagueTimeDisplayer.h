#pragma once
// TrophyLeagueTimeDisplayer: the label counting down to the end of the league (UTC, the league's clock),
// in days and hours. One frame after the label becomes active it starts ticking: at once and then after
// every second of real time, expirationTime = TrophyLeagueDI::LeagueEndTime and remaining = that end - UTC
// now; at or below 0 the text shows 0 days and 0 hours, onExpiration runs and the ticking ends; otherwise
// the text is textFormat with {0} the whole days and {1} the hours part (2 days 21 hours: "02d:21h"), then
// onSecond runs, and onMinutes when the minutes part differs from the previous tick's (always on the first
// tick); their exceptions are logged and the ticking goes on. The ticking stops while the label is inactive.
// Main thread only.
#include <functional>
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "runtime/DateTime.h"

namespace engine {
class Text;
}  // namespace engine

namespace TrophyLeagueSystem {

class TrophyLeagueTimeDisplayer final : public engine::Component {
public:
    TrophyLeagueTimeDisplayer();
    TrophyLeagueTimeDisplayer(const TrophyLeagueTimeDisplayer& other);

    engine::Ref<engine::Text> textTime;
    std::string textFormat = "{0:00}d:{1:00}h";
    runtime::DateTime expirationTime;  // creation + 99 days until the first tick
    std::function<void()> onExpiration;
    std::function<void()> onSecond;
    std::function<void()> onMinutes;

    void StartDisplay();
    void StopDisplay();
    void SetTextTime(long long days, int hours, int minutes);
    // expirationTime = fromTime + durationHours (the next tick puts the league end there again).
    void SetExpirationTime(const runtime::DateTime& fromTime, double durationHours);

protected:
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine StartNextFrame();
    engine::Routine Tick();
};

}  // namespace TrophyLeagueSystem
