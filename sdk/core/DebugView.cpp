/*
 * Wraps the name and parameters in a Call so that Call::Text does the formatting, puts the service
 * and kind in front, and logs the line.
 */
#include "sdk/core/DebugView.h"

#include <string>
#include <utility>

#include "engine/Log.h"

namespace sdk::DebugView {

void Show(std::string_view service, std::string_view what, std::string_view name,
          std::vector<CallArg> parameters) {
    const Call call{.vendor = std::string(service), .name = std::string(name), .args = std::move(parameters)};
    std::string line(service);
    line.append(" ").append(what).append(": ").append(call.Text());
    engine::Log::Info(line);
}

}  // namespace sdk::DebugView
