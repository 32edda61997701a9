#pragma once
// DebugView: what an analytics or attribution stand-in received, written to the engine log as a vendor's
// debug view lists it, one line per event at the log's Info level ("[Log]" on the host's stderr):
//
//     Analytics event: level_start(current_gold: 40)
//     Analytics user property: number_time_open_game(value: "2")
//     Attribution event: af_inters_displayed()
//     Attribution ad revenue: Admob(mediation: "AdMob", revenue: 0.0015, currency: "USD", ad_type: "INTER")
//
// Values are shown as Call::Text shows them (texts quoted, whole numbers bare, floating values with a
// fraction digit). The stand-ins keep nothing: a line is written and forgotten. Any thread.
#include <string_view>
#include <vector>

#include "sdk/core/Calls.h"

namespace sdk::DebugView {

// "<service> <what>: <name>(<parameter>: <value>, ...)".
void Show(std::string_view service, std::string_view what, std::string_view name,
          std::vector<CallArg> parameters = {});

}  // namespace sdk::DebugView
