#pragma once
// AnalyticsStart: what the boot asks of the analytics manager beside the event catalogue: its start-up
// token and the refresh of every user property. Reached through Nimbo::Seam<AnalyticsStart>; the default
// is an analytics manager that has started and has no user property to set. Main thread only.
#include <memory>

#include "framework/rx/WaitToken.h"

class AnalyticsStart {
public:
    virtual ~AnalyticsStart() = default;

    // The analytics manager's start-up token (its wtInit).
    virtual std::shared_ptr<WaitTokenBase<void>> WaitInit() { return WaitToken<>::CreateHasResulted(); }
    // AnalyticsSetUserProperty::SetAll().
    virtual void SetAllUserProperties() {}
};
