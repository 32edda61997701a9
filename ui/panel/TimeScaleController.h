#pragma once
// TimeScaleController: the owner of the engine's time scale during the drop-ball mode's pauses. Made on
// first use as the object "Time Scale Controller" of the current scene, so it goes with that scene; when
// it is destroyed with resetOnDestroy (default) the time scale goes back to 1 and the fixed step to
// 0.02 s, so leaving a scene while paused restores normal time.
//
// One flag, not a counter: PauseTime while pausing logs "<color=red>Đang pause time rồi</color>" and
// changes nothing; CancelPauseTime while not pausing logs "<color=red>Không đang pause time</color>".
// PauseTime saves the time scale and fixed step and sets the time scale to 0 (the fixed step stays);
// CancelPauseTime restores both. Main thread only.
#include "engine/Component.h"

class TimeScaleController final : public engine::Component {
public:
    static constexpr const char* kObjectName = "Time Scale Controller";

    static TimeScaleController& Instance();

    float timeScaleOriginal = 1.0f;
    float fixedDeltaTimeOriginal = 0.02f;
    bool resetOnDestroy = true;

    void PauseTime();
    void CancelPauseTime();
    bool IsPausing() const { return timePausing_; }

protected:
    void OnDestroy() override;

private:
    float timeScaleBeforePause_ = 1.0f;
    float fixedDeltaTimeBeforePause_ = 0.02f;
    bool timePausing_ = false;
};
