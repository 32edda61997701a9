#pragma once
// Qv::Yielder: shared wait objects for routines. engine::WaitSeconds holds only its duration (the start
// time is kept per waiting routine), so one cached object per distinct duration serves any number of
// routines at once:  co_await Qv::Yielder::Wait(0.5f);
// Durations compare exactly (0.5 and 0.50001 are two entries; all NaNs share one). The returned
// references stay valid for the whole process. Main thread only (no lock).
#include "engine/Waits.h"

namespace Qv {

class Yielder {
public:
    // The cached scaled-time wait of exactly `seconds`, created on the first request.
    static const engine::WaitSeconds& Wait(float seconds);
    static const engine::WaitEndOfFrame& EndOfFrame();
    // Resumes after the next fixed step.
    static const engine::WaitEndOfFixedStep& FixedUpdate();
};

}  // namespace Qv
