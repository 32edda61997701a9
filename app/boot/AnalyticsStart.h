#pragma once
// AnalyticsStart: the refresh of every analytics user property that the boot asks for before "open_app"
// (AnalyticsSetUserProperty::SetAll). Reached through Nimbo::Seam<AnalyticsStart>; the default has no
// user property to set. Main thread only.
class AnalyticsStart {
public:
    virtual ~AnalyticsStart() = default;

    // AnalyticsSetUserProperty::SetAll().
    virtual void SetAllUserProperties() {}
};
