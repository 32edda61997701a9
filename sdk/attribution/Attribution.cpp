/*
 * Hands the game's marketing events and ad revenue to the debug view and then to the call
 * observer. Calls that carry extra values build one argument list for the debug view and, only
 * while an observer is attached, move it into a second list behind the event or network name.
 * SetHost alone changes state, and it skips the debug view.
 */
#include "sdk/attribution/Attribution.h"

#include "engine/Engine.h"
#include "sdk/core/Calls.h"
#include "sdk/core/DebugView.h"

namespace sdk::attribution {
namespace {

constexpr std::string_view kVendor = "attribution";
constexpr std::string_view kService = "Attribution";

void AddValues(std::vector<CallArg>& args, const Values& values) {
    for (const auto& [name, value] : values) args.emplace_back(name, value);
}

}  // namespace

std::string_view Name(Mediation mediation) {
    // Every value but AdMob reads as AppLovinMax, so another enumerator needs its own case here.
    return mediation == Mediation::AdMob ? "AdMob" : "AppLovinMax";
}

Attribution& Attribution::Get() {
    return engine::Engine::Instance().GetSystem<Attribution>();
}

void Attribution::SetHost(std::string_view host) {
    host_ = host;
    Calls::Report(kVendor, "SetHost", {{"host", host}});
}

void Attribution::SendEvent(std::string_view name) {
    DebugView::Show(kService, "event", name);
    Calls::Report(kVendor, "SendEvent", {{"name", name}});
}

void Attribution::SendEvent(std::string_view name, const Values& values) {
    std::vector<CallArg> shown;
    AddValues(shown, values);
    DebugView::Show(kService, "event", name, shown);
    if (!Calls::Observed()) return;
    // The event's name goes first because Call::Arg returns the first match, so a value that is
    // also called "name" cannot hide it.
    std::vector<CallArg> args{{"name", name}};
    for (CallArg& arg : shown) args.push_back(std::move(arg));
    Calls::Report(kVendor, "SendEvent", std::move(args));
}

void Attribution::LogAdRevenue(std::string_view monetizationNetwork, Mediation mediation, double revenue,
                               std::string_view currency, const Values& extra) {
    // The fixed arguments precede the extras, so Call::Arg("revenue") finds this figure even if an
    // extra reuses the name.
    std::vector<CallArg> shown{{"mediation", Name(mediation)}, {"revenue", revenue}, {"currency", currency}};
    AddValues(shown, extra);
    DebugView::Show(kService, "ad revenue", monetizationNetwork, shown);
    if (!Calls::Observed()) return;
    std::vector<CallArg> args{{"network", monetizationNetwork}};
    for (CallArg& arg : shown) args.push_back(std::move(arg));
    Calls::Report(kVendor, "LogAdRevenue", std::move(args));
}

}  // namespace sdk::attribution
