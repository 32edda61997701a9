#pragma once
// DelayAction: one action scheduled by NimboRx::RunActionDelay. It is created uninitialised; the first
// delayed pass that sees it fixes its due time on its clock (the engine's unscaled or scaled time of the
// current frame, not the application clocks), and the first later pass at or past that time runs it.
#include "framework/rx/RxFwd.h"

namespace Nimbo::RxSystem {

class DelayAction {
public:
    DelayAction(Action action, float delayTime, bool ignoreTimeScale);

    // Fixes the due time: the chosen clock's current time + delayTime. Main thread.
    void Initialize();
    // The chosen clock has reached the due time (within the engine's rounding allowance). Main thread.
    bool IsTimeToExecute() const;

    float delayTime;
    bool initialized = false;
    Action action;

private:
    double Now() const;

    bool ignoreTimeScale_;
    double timeExecute_ = 0.0;
};

}  // namespace Nimbo::RxSystem
