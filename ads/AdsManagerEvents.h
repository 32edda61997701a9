#pragma once
// AdsManagerEvents: the global ads events. OnAdsPaid carries every paid impression the networks report
// (delivered on the main thread; a report from another thread is posted there).
#include <memory>

#include "ads/core/OnAdsPaidData.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

struct AdsManagerEvents {
    const std::shared_ptr<RxSystem::Subject<OnAdsPaidData>> OnAdsPaid =
        std::make_shared<RxSystem::Subject<OnAdsPaidData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/AdsManagerEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAdsPaidData);
