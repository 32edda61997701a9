// Outside text through the script parser of `game --script`. Every input must be parsed or refused with
// "line N: reason" (never a crash, hang or leak), and a parsed script must keep the rules the player
// relies on: times within 0..kMaxSeconds that never decrease, styles within 0..kMaxStyle, finite
// coordinates, at most kMaxCommands commands.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "modes/merge/scenario/MergeScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<MergeScenario::Script> script = MergeScenario::ParseScript(text, &error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    if (script->commands.size() > MergeScenario::kMaxCommands) std::abort();
    double last = 0.0;
    for (const MergeScenario::Command& c : script->commands) {
        if (!(c.at >= last && c.at <= MergeScenario::kMaxSeconds)) std::abort();
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
        if (c.kind == MergeScenario::CommandKind::Style && (c.value < 0 || c.value > MergeScenario::kMaxStyle))
            std::abort();
        last = c.at;
    }
    return 0;
}
