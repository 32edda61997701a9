/*
 * Logs each event, adds it to the current run's record and then passes it to the sender, if one is
 * set; record and sender share one RunState.
 */
#include "services/AnalyticsEvents.h"

#include <exception>

#include "engine/Log.h"
#include "framework/common/RunScope.h"

namespace {

struct RunState {
    std::vector<AnalyticsEvent> sent;
    AnalyticsEvents::Sender sender;
};

Nimbo::PerRun<RunState> gRun;

}  // namespace

void AnalyticsEvents::Send(AnalyticsEvent event) {
    RunState& state = gRun.Get();
    std::string line = "Analytics: " + event.name;
    for (const AnalyticsParameter& parameter : event.parameters)
        line += " " + parameter.name + "=" + std::to_string(parameter.value);
    engine::Log::Info(line);
    // Recorded before the sender runs, so the event stays recorded when the sender throws; the
    // exception is logged and goes no further.
    state.sent.push_back(event);
    if (!state.sender) return;
    try {
        state.sender(state.sent.back());
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

const std::vector<AnalyticsEvent>& AnalyticsEvents::Sent() {
    return gRun.Get().sent;
}

void AnalyticsEvents::SetSender(Sender sender) {
    gRun.Get().sender = std::move(sender);
}
