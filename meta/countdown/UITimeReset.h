#pragma once
// The two countdown labels of the meta panels. Both redraw while active, when their redraw countdown
// (`timeCd`, game time) has run out and the time shown is above 0; a label at 0 keeps showing "00:00"
// (after its prefix). Texts by TimeType: Default Constant::TimeFormat3, HM TimeFormat2, DHM TimeFormat4.
//
// UITimeReset counts down to local midnight at the end of day `day` (today is day 1), recomputed from the
// local clock (runtime::Clock) at every redraw, so it stays right across pauses: seconds shown = integer
// part of (day × 86400 - seconds since local midnight) - 1. The weekly leaderboard and the missions give
// it the days left in their cycle.
//
// UITimeResetUnderOneDay counts a number of seconds down by `deltaTime` per redraw of game time (so it
// falls behind the real clock while the game is paused or slowed; its owner re-checks the real state when
// it completes) and runs onCompleted when it reaches 0 while active. The lucky wheel's cool-down.
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/components/Countdowner.h"

namespace engine {
class Text;
}

class UITimeReset final : public engine::Component {
public:
    enum class TimeType { Default = 0, HM = 1, DHM = 2 };

    engine::Ref<engine::Text> timeValue;
    TimeType timeType = TimeType::Default;
    std::string prefix;
    int deltaTime = 1;  // redraw interval in seconds; 0 redraws every frame
    Countdowner timeCd;
    int currentTime = 0;
    int day = 1;
    bool active = false;
    bool locked = false;

    // day = d when d >= 2, else 1; locked, so Active keeps it.
    void SetDay(int d);
    // active = status (a day of 0 or less becomes 1 unless locked), then a redraw.
    void Active(bool status);
    void UpdateUI();
    void Unlock() { locked = false; }
    engine::Text* GetTimeValue() const;

    // The text of `seconds` in `type` after `prefix`.
    static std::string Format(TimeType type, const std::string& prefix, double seconds);

protected:
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override { timeValue = map.Map(timeValue); }
};

class UITimeResetUnderOneDay final : public engine::Component {
public:
    using TimeType = UITimeReset::TimeType;

    engine::Ref<engine::Text> txtCurrentTime;
    TimeType timeType = TimeType::Default;
    std::string prefix;
    int deltaTime = 1;  // seconds per step
    Countdowner timeCd;
    int currentTime = 0;
    bool active = false;
    std::function<void()> onCompleted;

    // currentTime = value + 1, so that the next redraw shows `value`.
    void SetCurrentTime(int value);
    // active = status, then a redraw (Active(false) subtracts one more step without onCompleted).
    void Active(bool status);
    // currentTime - deltaTime, the text, timeCd restarted; at 0 or below while active, onCompleted.
    void UpdateUI();
    void AddOnComplete(std::function<void()> action) { onCompleted = std::move(action); }

protected:
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override { txtCurrentTime = map.Map(txtCurrentTime); }
};
