#pragma once
// WaitForSecondsUnscaledTime: a routine wait of `waitTime` seconds of the engine's unscaled time. The end
// time is fixed at its first check (when the routine starts waiting on it); when the wait is over the
// object resets itself, so it can serve another wait, sequentially, which again starts at its first check.
// Main thread.
#include "engine/Waits.h"

namespace Nimbo::RxSystem {

class WaitForSecondsUnscaledTime final : public engine::CustomWait {
public:
    explicit WaitForSecondsUnscaledTime(float time) : waitTime(time) {}

    bool KeepWaiting() override;
    // Back to "not started".
    void Reset() { waitUntilTime_ = -1.0; }

    float waitTime;

private:
    double waitUntilTime_ = -1.0;  // < 0: not started
};

}  // namespace Nimbo::RxSystem
