#pragma once
// AnalyticsEvents: the seam the analytics event catalogue sends through. Every event is recorded for the
// current engine run (tests and the host read the record) and logged; a sender installed by the
// analytics service passes it on as well. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    int64_t value = 0;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsEvents final {
public:
    using Sender = std::function<void(const AnalyticsEvent&)>;

    AnalyticsEvents() = delete;

    // Records, logs ("Analytics: level_start current_gold=40") and passes the event to the sender.
    static void Send(AnalyticsEvent event);
    // The events sent in this engine run, in order.
    static const std::vector<AnalyticsEvent>& Sent();
    // The sender for this engine run (none: events are only recorded and logged).
    static void SetSender(Sender sender);
};
