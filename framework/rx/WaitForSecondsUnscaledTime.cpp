/*
 * Polls the unscaled clock: a first check at 10.0 with waitTime 2 fixes the end at 12.0, and the
 * first check at or past that ends the wait.
 */
#include "framework/rx/WaitForSecondsUnscaledTime.h"

#include "engine/Time.h"

namespace Nimbo::RxSystem {

bool WaitForSecondsUnscaledTime::KeepWaiting() {
    const double now = engine::Time::UnscaledNowAsDouble();
    if (waitUntilTime_ < 0.0) waitUntilTime_ = now + static_cast<double>(waitTime);
    if (now < waitUntilTime_) return true;
    Reset();
    return false;
}

}  // namespace Nimbo::RxSystem
