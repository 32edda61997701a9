#include "framework/rx/DelayAction.h"

#include <utility>

#include "engine/Time.h"

namespace Nimbo::RxSystem {
namespace {
// The rounding allowance of the engine's own timed waits, so that e.g. ten 0.1 s frames reach 1 s.
constexpr double kDueToleranceSeconds = 1e-6;
}  // namespace

DelayAction::DelayAction(Action actionToRun, float delay, bool ignoreTimeScale)
    : delayTime(delay), action(std::move(actionToRun)), ignoreTimeScale_(ignoreTimeScale) {}

void DelayAction::Initialize() {
    initialized = true;
    timeExecute_ = Now() + static_cast<double>(delayTime);
}

bool DelayAction::IsTimeToExecute() const {
    return Now() + kDueToleranceSeconds >= timeExecute_;
}

double DelayAction::Now() const {
    return ignoreTimeScale_ ? engine::Time::UnscaledNowAsDouble() : engine::Time::NowAsDouble();
}

}  // namespace Nimbo::RxSystem
