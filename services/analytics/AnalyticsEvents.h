#pragma once
// AnalyticsEvents: what the analytics event catalogue sends through. Every event is logged and handed to
// the run's AnalyticsSink (Nimbo::Seam<AnalyticsSink>); the default sink passes it on to the analytics
// facade (AnalyticsManager) when the game has one, and drops it otherwise. Main thread only.
#include <cstdint>
#include <string>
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

// Where events go after the log line. An exception from Send is logged and the caller goes on.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // To AnalyticsManager (a parameter within 32 bits as an int, else as a long), when it exists.
    virtual void Send(const AnalyticsEvent& event);
};

class AnalyticsEvents final {
public:
    AnalyticsEvents() = delete;

    // Logs ("Analytics: level_start current_gold=40") and passes the event to the run's sink.
    static void Send(const AnalyticsEvent& event);
};
